#include "common/ui/colorbutton.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QWidgetAction>

namespace vek {

QColor ColorOfColorNumber(std::uint32_t number) {
  return QColor(static_cast<int>(number & 0xFF), static_cast<int>((number >> 8) & 0xFF),
                static_cast<int>((number >> 16) & 0xFF));
}

std::uint32_t ColorNumberOf(const QColor& c) {
  return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
         (static_cast<std::uint32_t>(c.blue()) << 16);
}

TColorButton::TColorButton(QWidget* parent) : QToolButton(parent) {
  setPopupMode(QToolButton::InstantPopup);
  setIconSize(QSize(40, 14));
  auto* menu = new QMenu(this);
  auto* panel = new QWidget(menu);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(2);
  for (std::size_t i = 0; i < kColorPalette.size(); ++i) {
    const std::uint32_t c = kColorPalette[i];
    auto* swatch = new QToolButton(panel);
    swatch->setObjectName(QStringLiteral("Swatch%1").arg(i));
    QPixmap pm(16, 16);
    pm.fill(ColorOfColorNumber(c));
    swatch->setIcon(pm);
    swatch->setAutoRaise(true);
    connect(swatch, &QToolButton::clicked, this, [this, menu, c] {
      menu->close();
      SetColorNumber(c);
    });
    grid->addWidget(swatch, static_cast<int>(i / 5), static_cast<int>(i % 5));
  }
  auto* other = new QPushButton(QStringLiteral("&Other"), panel);
  other->setObjectName("Other");
  grid->addWidget(other, 4, 0, 1, 5);
  connect(other, &QPushButton::clicked, this, [this, menu] {
    menu->close();
    const QColor c = QColorDialog::getColor(ColorOfColorNumber(color_), this);
    if (c.isValid()) SetColorNumber(ColorNumberOf(c));
  });
  auto* action = new QWidgetAction(menu);
  action->setDefaultWidget(panel);
  menu->addAction(action);
  setMenu(menu);
  Repaint();
}

void TColorButton::SetColorNumber(std::uint32_t color) {
  color_ = color & 0xFFFFFF;
  Repaint();
}

void TColorButton::Repaint() {
  QPixmap pm(iconSize());
  pm.fill(ColorOfColorNumber(color_));
  QPainter p(&pm);
  p.setPen(Qt::darkGray);
  p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
  setIcon(pm);
}

}  // namespace vek
