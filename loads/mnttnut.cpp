#include "loads/mnttnut.h"

#include <QLabel>

#include "common/ui/formkit.h"
#include "common/ui/untranslation.h"
#include "model/globalmodel.h"
#include "model/modelfile.h"

namespace vek {

namespace {
constexpr int kMsgNoLoad = 16009;
}  // namespace

TfrmTTNut::TfrmTTNut(QWidget* parent)
    : NodeValueDialog(parent, "#15601:Trường hợp tải trọng",
                      {"#15401:Lực tác dụng theo phương X", "#15402:Lực tác dụng theo phương Y",
                       "#15403:Lực tác dụng theo phương Z", "#15404:Mô men xoay quanh trục X",
                       "#15405:Mô men xoay quanh trục Y", "#15406:Mô men xoay quanh trục Z"},
                      kMsgNoLoad, true) {
  setObjectName("frmTTNut");
  setWindowTitle(QString::fromUtf8("#15400:Tải trọng nút"));
  TranslateNewForm();
  // Forces and moments in the model's units.
  for (std::size_t i = 0; i < Labels.size(); ++i)
    AppendUnit(Labels[i], i < 3 ? ForceUnitSuffix(Model()) : MomentUnitSuffix(Model()));
}

bool RunTfrmTTNut(QWidget* parent) {
  TfrmTTNut dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace vek
