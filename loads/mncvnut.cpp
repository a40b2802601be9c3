#include "loads/mncvnut.h"

#include <QLabel>

#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"

namespace vek {

namespace {
constexpr int kMsgNoValue = 5808;
}  // namespace

TfrmCVNut::TfrmCVNut(QWidget* parent)
    : NodeValueDialog(parent, "#5801:Trường hợp tải trọng",
                      {"#5802:Chuyển vị theo phương X", "#5803:Chuyển vị theo phương Y",
                       "#5804:Chuyển vị theo phương Z", "#5805:Chuyển vị xoay quanh trục X",
                       "#5806:Chuyển vị xoay quanh trục Y", "#5807:Chuyển vị xoay quanh trục Z"},
                      kMsgNoValue, false) {
  setObjectName("frmCVNut");
  setWindowTitle(QString::fromUtf8("#5800:Chuyển vị cưỡng bức gối tựa"));
  TranslateNewForm();
  // Displacements in the model's length unit, rotations in radians.
  for (std::size_t i = 0; i < Labels.size(); ++i)
    AppendUnit(Labels[i], i < 3 ? LengthUnitSuffix(Model()) : std::string(kRadiansUnitSuffix));
}

bool RunTfrmCVNut(QWidget* parent) {
  TfrmCVNut dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
