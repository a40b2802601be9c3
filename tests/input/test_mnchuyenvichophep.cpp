#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/messagesink.h"
#include "input/mnchuyenvichophep.h"
#include "model/globalmodel.h"

namespace vek {
namespace {

TEST(AllowedDisplacements, BothValuesReadBeforeEitherIsStored) {
  RecordingMessageSink sink;
  TModel& m = Model();
  m.AllowedDriftX = 5;
  m.AllowedDriftY = 2.5;
  TFrmChuyenViChoPhep d;
  d.show();
  EXPECT_EQ(d.Ed_CVNgang->text(), "5");
  EXPECT_EQ(d.ed_CVDung->text(), "2.5");
  d.Ed_CVNgang->setText("3");
  d.ed_CVDung->setText("4,5");
  d.BtnOK->click();
  EXPECT_EQ(sink.messages,
            std::vector<std::string>{"Sai kiểu dữ liệu nhập: Chuyển vị đứng cho phép(cm) '4,5' "
                                     "(số thập phân viết với dấu chấm), 0 đến 1000."});
  EXPECT_EQ(m.AllowedDriftX, 5);
  EXPECT_EQ(m.Modified, 0);
  // Enter does nothing here.
  QTest::keyClick(d.ed_CVDung, Qt::Key_Return);
  EXPECT_TRUE(d.isVisible());
  // A limit below 0 is none the model file takes (0 sets the test off).
  d.ed_CVDung->setText("-4.5");
  sink.messages.clear();
  d.BtnOK->click();
  EXPECT_EQ(sink.messages, std::vector<std::string>{
                               "Ngoài khoảng: Chuyển vị đứng cho phép(cm) (0 đến 1000)."});
  EXPECT_EQ(m.AllowedDriftY, 2.5);
  EXPECT_TRUE(d.isVisible());
  d.ed_CVDung->setText("4.5");
  d.BtnOK->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(m.AllowedDriftX, 3);
  EXPECT_EQ(m.AllowedDriftY, 4.5);
  EXPECT_EQ(m.Modified, 1);
}

TEST(AllowedDisplacements, CancelOrEscStoresNothing) {
  for (const bool esc : {false, true}) {
    TFrmChuyenViChoPhep d;
    d.show();
    d.Ed_CVNgang->setText("3");
    if (esc) {
      QTest::keyClick(d.Ed_CVNgang, Qt::Key_Escape);
    } else {
      d.BtnCancel->click();
    }
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(Model().AllowedDriftX, 0);
    EXPECT_EQ(Model().Modified, 0);
  }
}

}  // namespace
}  // namespace vek
