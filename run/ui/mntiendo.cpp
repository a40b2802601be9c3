#include "run/ui/mntiendo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/messagesink.h"
#include "common/platform/files.h"
#include "common/textfile.h"
#include "common/texts.h"
#include "common/ui/appshell.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelchange.h"
#include "model/modelfile.h"
#include "platform/vdraw/ui/vdrawview.h"
#include "run/drawingtarget.h"

namespace vek {

namespace {
constexpr int kTextNotAccepted = 18611;
constexpr int kTextFailedRunKept = 18612;  // a failed run kept the earlier run's files and model
constexpr int kTextRunNotStarted = 18613;  // the earlier run's files could not be kept
constexpr int kTextClosedUnsaved = 18616;  // the window closed after the run: nothing saved
constexpr int kTextModelNotPutBack = 18986;  // the model file could not be put back
constexpr int kTextPasses = 9809;       // the run options' number of passes
constexpr int kTextRunOptions = 9800;   // the run options' title
constexpr int kRowHeight = 16;          // the height of a one-row line
constexpr int kTextMargin = 3;          // blank pixels left and right of a line

// Lays a line out in rows of at most width pixels: broken at blanks, a word wider than the rows
// anywhere. Returns the height of the rows.
int LayOut(QTextLayout& layout, int width) {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal y = 0;
  for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
    row.setLineWidth(std::max(1, width));
    row.setPosition(QPointF(0, y));
    y += row.height();
  }
  layout.endLayout();
  return static_cast<int>(std::ceil(y));
}

// The run log's lines in aqua on black, each as high as its rows.
class RunLogDelegate : public QStyledItemDelegate {
 public:
  explicit RunLogDelegate(QListWidget* list) : QStyledItemDelegate(list), list_(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int width = list_->viewport()->width();
    return {width, RunLogLineHeight(option.font, index.data().toString(), width)};
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool current = (option.state & QStyle::State_Selected) != 0;
    p->save();
    p->fillRect(option.rect, current ? option.palette.highlight() : QBrush(Qt::black));
    p->setPen(current ? option.palette.highlightedText().color() : QColor(Qt::cyan));
    QTextLayout layout(index.data().toString(), option.font);
    const int height = LayOut(layout, option.rect.width() - 2 * kTextMargin);
    const int top = option.rect.top() + std::max(0, (option.rect.height() - height) / 2);
    layout.draw(p, QPointF(option.rect.left() + kTextMargin, top));
    p->restore();
  }

 private:
  QListWidget* list_;
};

// The messages of a run's steps (a library's box of failing joints, ...), kept while the run goes
// on and shown when it has ended, so that no box stops a run half way. Questions are asked at
// once: the step waits for their answers.
class MessagesAfterTheRun : public MessageSink {
 public:
  MessagesAfterTheRun() : shown_(CurrentMessageSink()) { InstallMessageSink(this); }
  ~MessagesAfterTheRun() override {
    if (&CurrentMessageSink() == this) InstallMessageSink(&shown_);
  }
  MessagesAfterTheRun(const MessagesAfterTheRun&) = delete;
  MessagesAfterTheRun& operator=(const MessagesAfterTheRun&) = delete;

  void ShowMessage(const std::string& text) override { kept_.push_back({text, ""}); }
  void ShowMessageWithButton(const std::string& text, const std::string& button) override {
    kept_.push_back({text, button});
  }
  bool AskYesNo(const std::string& text) override { return shown_.AskYesNo(text); }
  bool AskYesNoDefaultNo(const std::string& text) override {
    return shown_.AskYesNoDefaultNo(text);
  }
  SaveAnswer AskSave(const std::string& text) override { return shown_.AskSave(text); }

  // Puts the sink shown before back and shows the kept messages in their order.
  void ShowKept() {
    InstallMessageSink(&shown_);
    for (const auto& [text, button] : kept_) {
      if (button.empty())
        shown_.ShowMessage(text);
      else
        shown_.ShowMessageWithButton(text, button);
    }
    kept_.clear();
  }

 private:
  MessageSink& shown_;
  std::vector<std::pair<std::string, std::string>> kept_;
};

}  // namespace

int RunLogLineHeight(const QFont& font, const QString& line, int width) {
  QTextLayout layout(line, font);
  return std::max(kRowHeight, LayOut(layout, width - 2 * kTextMargin));
}

bool ExecuteRunSaveCommand() {
  if (Shell().HasSaveCommand()) return Shell().SaveModel();
  const TModel& m = Model();
  if (m.DataFileName.empty() || !WriteModelFile(m.DataFileName)) return false;
  ModelSaved();
  return true;
}

void ModelBeforeRun::Keep() {
  if (Kept()) return;
  const TModel& m = Model();
  if (m.DataFileName.empty()) return;
  model_ = std::make_shared<const TModel>(m);
  path_ = m.DataFileName;
  if (std::string bytes; ReadFileBytes(path_, bytes)) bytes_ = std::move(bytes);
}

std::string ModelBeforeRun::PutBack() {
  if (!Kept()) return {};
  TModel& m = Model();
  // A model saved under another name meanwhile keeps its new file; the old one was not touched.
  if (m.DataFileName != path_) return {};
  std::string why;
  if (std::string now; bytes_ && (!ReadFileBytes(path_, now) || now != *bytes_))
    why = WriteFileAtomically(path_, *bytes_);
  if (!why.empty()) return FormatText(kTextModelNotPutBack, {path_, why});
  const bool modified = model_->Modified;
  m = *model_;
  model_.reset();
  // The model in memory differs from its file when it did before the run button.
  if (modified)
    ModelChanged();
  else
    ModelSaved();
  return {};
}

TfrmTiendo::TfrmTiendo(QWidget* parent, RunHooks hooks) : VekDialog(parent) {
  setObjectName("frmTiendo");
  setWindowTitle(QString::fromUtf8("#7300:VEK Version 3.0 - Tiến trình tính toán"));
  // Room for the whole end of a run (its acceptance, both displacement lines, the joints and the
  // drawing step) without scrolling, and for the long lines of a failing member unwrapped.
  setFixedSize(681, 476);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setGeometry(3, 4, 677, 443);
  ListBox1->setStyleSheet("QListWidget { background: black; color: aqua; }");
  QFont mono("VnMono");
  mono.setStyleHint(QFont::Monospace);
  mono.setPixelSize(13);
  ListBox1->setFont(mono);
  // Long lines wrap within the list: the rows of an item follow its text and the list's width.
  ListBox1->setItemDelegate(new RunLogDelegate(ListBox1));
  // The vertical bar is always there, so that the width of the rows never changes.
  ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ListBox1->setUniformItemSizes(false);
  Bt_Nhan = new QPushButton(QString::fromUtf8("#1:&Nhận"), this);
  Bt_Nhan->setObjectName("Bt_Nhan");
  Bt_Nhan->setGeometry(300, 451, 80, 25);
  Bt_Huy = new QPushButton(QString::fromUtf8("#7301:&Huỷ bỏ"), this);
  Bt_Huy->setObjectName("Bt_Huy");
  Bt_Huy->setGeometry(301, 451, 80, 25);
  Bt_Huy->hide();
  VDRAW = new vdraw::VdrawView(this);
  VDRAW->setGeometry(312, 400, 121, 33);
  VDRAW->hide();
  hooks.drawing = std::make_shared<ControlDrawingTarget>(VDRAW->Control());
  driver_ = std::make_unique<RunDriver>(std::move(hooks));
  connect(Bt_Nhan, &QPushButton::clicked, this, [this] { Bt_NhanClick(); });
  connect(Bt_Huy, &QPushButton::clicked, this, [this] { Bt_HuyClick(); });
  // Enter is the OK button; it does nothing while the run works.
  SetFrameButtons(Bt_Nhan, nullptr);
  TranslateNewForm();
}

TfrmTiendo::~TfrmTiendo() {
  InstallRunLogSink(nullptr);
}

void TfrmTiendo::showEvent(QShowEvent* e) {
  VekDialog::showEvent(e);
  if (!started_) {
    started_ = true;
    QTimer::singleShot(0, this, [this] { FormActivate(); });
  }
}

void TfrmTiendo::closeEvent(QCloseEvent* e) {
  if (running_) {
    // Closing the window while the run works asks the run to stop.
    driver_->RequestCancel();
    e->ignore();
    return;
  }
  VekDialog::closeEvent(e);
}

void TfrmTiendo::AddLine(const std::string& line) {
  ListBox1->addItem(QString::fromStdString(line));
  ListBox1->setCurrentRow(ListBox1->count() - 1);
  QApplication::processEvents();
}

void TfrmTiendo::FormActivate() {
  if (running_ || RunDriver::AnyRunning()) return;
  running_ = true;
  ended_ = false;
  ListBox1->clear();
  setCursor(Qt::BusyCursor);
  ListBox1->setCursor(Qt::BusyCursor);
  Bt_Nhan->hide();
  Bt_Huy->show();
  InstallRunLogSink(this);
  MessagesAfterTheRun messages;
  outcome_ = driver_->Run();
  InstallRunLogSink(nullptr);
  Bt_Nhan->show();
  Bt_Huy->hide();
  QApplication::processEvents();
  unsetCursor();
  ListBox1->unsetCursor();
  running_ = false;
  // What the steps had to say comes now that the run has ended (the joints that fail, ...).
  messages.ShowKept();
  // A cancelled run gave the model back as it was: the window closes without saving it.
  if (outcome_ == RunOutcome::Cancelled) {
    PutBackModelBeforeRun();
    reject();
    return;
  }
  // A run that was not started changed nothing: the user is told why and the window closes.
  if (outcome_ == RunOutcome::NotStarted) {
    ended_ = true;
    ShowSaidBox(
        Said::Text(kTextRunNotStarted, {Model().DataFileName, driver_->NotStartedReason()}));
    PutBackModelBeforeRun();
    reject();
    return;
  }
  // Passes that ended without an accepted design leave the results closed: the user is told why
  // and where more passes are given.
  const TModel& m = Model();
  if (outcome_ == RunOutcome::Finished && driver_->AnalysisSucceeded() && !m.AnalysisPassed &&
      m.IsDesignProblem != 0 && m.RunDesign != 0 && m.RunCount > 0)
    ShowMessageBox(FormatText(kTextNotAccepted, {std::to_string(m.RunCount), GetText(kTextPasses),
                                                 GetText(kTextRunOptions)}));
}

void TfrmTiendo::Bt_NhanClick() {
  if (running_) return;
  if (EndFailedRun()) {
    accept();
    return;
  }
  // A model that cannot be saved keeps the earlier run's files beside it.
  ended_ = true;
  const bool saved = ExecuteRunSaveCommand();
  driver_->EndRun(saved);
  if (!saved) PutBackModelBeforeRun();
  accept();
}

void TfrmTiendo::reject() {
  // Closed after a run a step of which failed, the window ends it as its OK button does; closed
  // after any other run that has not ended, it ends it unsaved (only OK saves).
  if (!running_ && !EndFailedRun() && !ended_ && outcome_ != RunOutcome::Cancelled) {
    ended_ = true;
    driver_->EndRunUnsaved();
    PutBackModelBeforeRun();
    ShowMessageBox(FormatText(kTextClosedUnsaved, {Model().DataFileName}));
  }
  VekDialog::reject();
}

bool TfrmTiendo::EndFailedRun() {
  // A cancelled run has given back the model and the earlier run's files itself.
  if (ended_ || outcome_ == RunOutcome::Cancelled) return false;
  // A refused run changed nothing and saves nothing: its log said why.
  if (outcome_ == RunOutcome::Finished && driver_->Refusal() != RunRefusal::None) {
    ended_ = true;
    driver_->EndRun(false);
    PutBackModelBeforeRun();
    return true;
  }
  if (!driver_->StepFailed()) return false;
  ended_ = true;
  // The model is not saved: the earlier run's files and model file are put back and the model in
  // memory is given back as it was when the run started.
  driver_->EndRun(false);
  PutBackModelBeforeRun();
  ShowMessageBox(FormatText(kTextFailedRunKept, {Model().DataFileName}));
  return true;
}

void TfrmTiendo::PutBackModelBeforeRun() {
  if (!before_) return;
  if (const std::string why = before_->PutBack(); !why.empty()) ShowMessageBox(why);
}

void TfrmTiendo::Bt_HuyClick() {
  if (running_) driver_->RequestCancel();
}

}  // namespace vek
