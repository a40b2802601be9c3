// One range per field: what a dialog refuses, the model file reader refuses at its line, and what
// the dialog takes at the bound of the range, the reader takes too (common/fieldranges.h), so no
// dialog stores a model that does not open again.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/globalstate.h"
#include "common/messagesink.h"
#include "common/texts.h"
#include "common/ui/untranslation.h"
#include "input/mnchuyenvichophep.h"
#include "input/mncsngam.h"
#include "input/mndnvl1.h"
#include "input/mntkvn1.h"
#include "input/mntsbl.h"
#include "input/mntsbln.h"
#include "input/mntshan.h"
#include "model/modelfile.h"
#include "model/modelupkeep.h"
#include "tests/support/bytes.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

// The dialog on the model open, and the field under test.
using DialogOf = std::function<std::unique_ptr<QDialog>(QLineEdit*&)>;

template <class Form>
DialogOf Field(QLineEdit* Form::*field) {
  return [field](QLineEdit*& edit) {
    auto d = std::make_unique<Form>(nullptr);
    edit = d.get()->*field;
    return std::unique_ptr<QDialog>(std::move(d));
  };
}

template <class Form>
DialogOf ComboField(QComboBox* Form::*field) {
  return [field](QLineEdit*& edit) {
    auto d = std::make_unique<Form>(nullptr);
    edit = (d.get()->*field)->lineEdit();
    return std::unique_ptr<QDialog>(std::move(d));
  };
}

// A new entry of a list dialog (a material, a design type), named.
template <class Form>
DialogOf NewEntryField(QLineEdit* Form::*name, QLineEdit* Form::*field) {
  return [name, field](QLineEdit*& edit) {
    auto d = std::make_unique<Form>(nullptr, true, 0);
    (d.get()->*name)->setText("MOI");
    edit = d.get()->*field;
    return std::unique_ptr<QDialog>(std::move(d));
  };
}

DialogOf DesignTypeField(QLineEdit* TfrmTKVN1::*field) {
  return NewEntryField<TfrmTKVN1>(&TfrmTKVN1::TypeName, field);
}

DialogOf MaterialField(QLineEdit* TfrmDnVL1::*field) {
  return NewEntryField<TfrmDnVL1>(&TfrmDnVL1::Edit6, field);
}

struct RangeCase {
  const char* example;      // the shipped example opened
  DialogOf dialog;          // the dialog on it and its field
  const char* bad;          // a value outside the field's range
  const char* edge;         // the bound of the range, within it
  const char* refusal;      // what the dialog says of bad
  const char* inFile;       // the value as the example holds it, with its key
  const char* key;          // the key
  const char* readRefusal;  // what the reader says of bad, up to the line
};

// Clicks the dialog's OK button.
void ClickOk(QDialog& d) {
  for (QPushButton* b : d.findChildren<QPushButton*>())
    if (b->text() == TextQ(21)) {
      b->click();
      return;
    }
  ADD_FAILURE() << "no OK button in " << d.objectName().toStdString();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(FieldRanges, ADialogRefusesWhatTheReaderRefusesAndTakesWhatItTakes) {
  const std::uint8_t language = LanguageCode;
  LanguageCode = kLanguageEnglish;
  const testsupport::ScratchDir dir;
  RecordingMessageSink sink;
  const RangeCase cases[] = {
      // The out-of-plane factor of a design type (a file holding 1E300 no longer opened).
      {"portal-24m.vef", DesignTypeField(&TfrmTKVN1::OutOfPlaneFactor), "1e300", "100",
       "Out of range: Effective length factor out of plane (My) (above 0 to 100).", "PY=0.334",
       "PY=", "PY=1E300 is outside the range 0 to 100, at line 24"},
      {"portal-24m.vef", DesignTypeField(&TfrmTKVN1::ConditionFactor), "1.3", "1.2",
       "Out of range: Working condition factor (Gm) (above 0 to 1.2).", "GM=1 HSTD", "GM=",
       "GM=1.3 is outside the range 0 to 1.2, at line 24"},
      // A material's modulus and Poisson's ratio; the modulus in the model's units (kN/cm2).
      {"two-span-kn-cm.vef", MaterialField(&TfrmDnVL1::Edit1), "1E308", "100000000",
       "Out of range: Modulus of elasticity (kN/cm2) (above 0 to 1E8).", "E=21000", "E=",
       "E=1E308 is outside the range 0 to 1E8, at line 26"},
      // Poisson's ratio below 0.5: the analysis refuses an incompressible material.
      {"portal-24m.vef", MaterialField(&TfrmDnVL1::Edit2), "0.5", "0.4999",
       "Out of range: Poisson's ratio (0 to below 0.5).", "HSPX=0.3", "HSPX=",
       "HSPX=0.5 is outside the range 0 to below 0.5, at line 20"},
      // A material's unit weight in kN/cm3 (1E6 T/m3 x 10 / 100^3 = 10), its thermal expansion
      // and its strength (1E8 T/m2).
      {"two-span-kn-cm.vef", MaterialField(&TfrmDnVL1::Edit3), "11", "10",
       "Out of range: Unit weight (kN/cm3) (0 to 10).", "TLR=7.85E-5", "TLR=",
       "TLR=11 is outside the range 0 to 10, at line 26"},
      {"portal-24m.vef", MaterialField(&TfrmDnVL1::Edit5), "0.002", "0.001",
       "Out of range: Thermal coefficient (1/°C) (0 to 0.001).", "ALP=1E-6", "ALP=",
       "ALP=0.002 is outside the range 0 to 0.001, at line 20"},
      {"portal-24m.vef", MaterialField(&TfrmDnVL1::Edit4), "-1", "100000000",
       "Out of range: Strength (T/m2) (0 to 1E8).", "R=23000 RC", "R=",
       "R=-1 is outside the range 0 to 1E8, at line 20"},
      // The fixity depth, a level in the model's length unit.
      {"portal-24m.vef", Field<TfrmCSngam>(&TfrmCSngam::Depth), "1e300", "-100",
       "Out of range: Fixed depth (m) (-100 to 100).", "NGAM=0", "NGAM=",
       "NGAM=1E300 is outside the range -100 to 100, at line 4"},
      // An allowed displacement, in cm.
      {"portal-24m.vef", Field(&TFrmChuyenViChoPhep::Ed_CVNgang), "1e300", "1000",
       "Out of range: Allowable lateral drift (cm) (0 to 1000).", "DX=5", "DX=",
       "DX=1E300 is outside the range 0 to 1000, at line 75"},
      // The weld's shear strength (the line leaves its reset values, T/m2).
      {"portal-24m.vef", Field(&TfrmTSHan::Edit9), "-12500", "100000",
       "Out of range: Shear strength (T/m2) (5000 to 100000).", "RC=12500", "RC=",
       "RC=-12500 is outside the range 5000 to 100000, at line 84"},
      // Bolts: a diameter, the friction coefficient; an anchor bolt's strength.
      {"portal-24m.vef", Field(&TfrmTSBulong::Edit5), "24,-5", "10,120",
       "Out of range: Bolt diameter (mm) (10 to 120).", "  24,27,30 LOAI", "  ",
       "SL BULONG=-5 is outside the range 10 to 120, at line 86"},
      {"portal-24m.vef", ComboField(&TfrmTSBulong::ComboBox7), "1", "0.9",
       "Out of range: Slip coefficient (above 0 to 0.9).", "HSMS=0.5", "HSMS=",
       "HSMS=1 is outside the range 0 to 0.9, at line 86"},
      {"portal-24m.vef", Field(&TfrmTSBLNeo::Edit12), "-14600", "5000",
       "Out of range: Tensile strength (T/m2) (5000 to 100000).", "RK=14600", "RK=",
       "RK=-14600 is outside the range 5000 to 100000, at line 88"},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(std::string(c.inFile) + " " + c.bad);
    const std::string path = dir.File(c.example);
    const std::string original = ReadBytes(std::string(VEK_EXAMPLES_DIR) + "/" + c.example);
    WriteBytes(path, original);
    ASSERT_TRUE(OpenModelFile(path));
    sink.messages.clear();
    {
      QLineEdit* edit = nullptr;
      const std::unique_ptr<QDialog> d = c.dialog(edit);
      ASSERT_NE(edit, nullptr);
      d->show();
      edit->setText(c.bad);
      ClickOk(*d);
      EXPECT_NE(d->result(), QDialog::Accepted);
      EXPECT_EQ(sink.messages, std::vector<std::string>{c.refusal});
      sink.messages.clear();
      edit->setText(c.edge);
      ClickOk(*d);
      EXPECT_EQ(d->result(), QDialog::Accepted);
      EXPECT_TRUE(sink.messages.empty()) << sink.messages.front();
    }
    // The same values in the file: the value after the key replaced, up to a blank.
    const std::string inFile = c.inFile;
    const auto blank = inFile.find(' ', std::string(c.key).size());
    const std::string rest = blank == std::string::npos ? "" : inFile.substr(blank);
    sink.messages.clear();
    WriteBytes(path, Replaced(original, inFile, c.key + std::string(c.bad) + rest));
    EXPECT_FALSE(OpenModelFile(path));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages.front().rfind(c.readRefusal, 0), 0u) << sink.messages.front();
    sink.messages.clear();
    WriteBytes(path, Replaced(original, inFile, c.key + std::string(c.edge) + rest));
    EXPECT_TRUE(OpenModelFile(path));
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front();
  }
  ResetModel();
  LanguageCode = language;
}

}  // namespace
}  // namespace vek
