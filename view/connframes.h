// The frames of the connection and column-base detail dialogs: for each member connection type
// (1 to 21, frames Tct_3 to Tct_23) and column-base type (1 to 4, frames Tct_m1 to Tct_m4) the
// picture of the type and its labelled edits, each showing one value of the ".con" record. Which
// value an edit shows, whether it is an input and its label are data (the tables in the .cpp).
#pragma once
#include <string>
#include <vector>

#include <QWidget>

class QLabel;
class QLineEdit;

namespace vek {

struct TConnEditDef {
  int Edit = 0;        // the edit's number (object name "Edit" + number)
  int Value = 0;       // the index of the value it shows, from 0
  bool Input = false;  // the user may change it
  int LabelText = 0;   // the text id of its label (0: the label is Label as it stands)
  const char* Label = "";  // the label's Vietnamese text
  const char* Unit = "";   // the unit of its value ("mm", "°"; "" for a count or a name)
};

struct TConnFrameDef {
  const char* Name = "";  // "Tct_3" ...
  int PictureCode = 0;    // the connection type code of the picture
  std::vector<TConnEditDef> Edits;
};

// The frame of member connection type 1..21, and of column-base type 1..4; nullptr for another.
const TConnFrameDef* MemberFrameDef(int type);
const TConnFrameDef* BaseFrameDef(int type);

// One frame: the picture with the edits beside it, labelled in the language of the loaded text
// table, each edit of a size or an angle followed by its unit.
class TConnFrame : public QWidget {
  Q_OBJECT

 public:
  TConnFrame(const TConnFrameDef& def, QWidget* parent = nullptr);

  const TConnFrameDef& Def() const { return def_; }
  // The edit of number k (nullptr when the frame has none).
  QLineEdit* EditNo(int k) const;
  // Fills the edits from values; an edit whose value the list lacks stays empty and read-only.
  void Fill(const std::vector<std::string>& values);
  // The input edits that show a value of the list filled last.
  std::vector<QLineEdit*> LiveInputs() const;

  QLabel* Picture;
  std::vector<QLineEdit*> Edits;  // in the order of the definition

 private:
  const TConnFrameDef& def_;
  std::size_t valueCount_ = 0;
};

// The text of an input that the ".con" record can hold: not empty and without blanks (the file
// separates values by blanks). Empty: the no-input message; a blank: the bad-input message; the
// edit gets the focus. True when it can be stored.
bool CheckConnectionInput(QLineEdit* edit);

}  // namespace vek

#include "common/ui/vekdialog.h"

class QPushButton;
class QStackedWidget;

namespace vek {

struct TReadDataConjunction;
struct TConjunction;

// What the two detail dialogs share: the frames of their types, one shown at a time for the
// record whose pick flag is set, its inputs locked until "&Thay đổi". The texts follow the
// language (the dialog's name is set before they are made). "&Đồng ý" stores the
// inputs in the record and rewrites ".con" (a file that cannot be written is left whole, the
// record keeps its values and the dialog stays open); "&Huỷ bỏ" and closing the window store
// nothing. Either clears the pick flags. Enter and Esc are not mapped.
class TConnDetailDialog : public VekDialog {
  Q_OBJECT

 public:
  // member: the member-connection dialog (types 1 to 21), else the column-base one (1 to 4).
  TConnDetailDialog(TReadDataConjunction& results, bool member, QWidget* parent);

  // The frame shown (nullptr when no flagged record of the dialog's kind has a frame).
  TConnFrame* Shown() const { return shown_; }
  TConnFrame* Frame(int type) const;
  void BtnThayDoiClick();
  void BtnDongYClick();
  void BtnHuyBoClick();

  QStackedWidget* Frames;
  QPushButton* BtnThayDoi;
  QPushButton* BtnDongY;
  QPushButton* BtnHuyBo;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void ClearPickFlags();
  TReadDataConjunction& results_;
  std::vector<TConnFrame*> frames_;  // by type, [0] empty
  TConjunction* record_ = nullptr;
  TConnFrame* shown_ = nullptr;
};

}  // namespace vek
