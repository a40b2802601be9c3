// The pictures of the connection types: each bar connection (types 1 to 21) and each column base
// (types 22 to 25) drawn as an engineer sketches the joint in
// elevation: the welded I members as bands with their flanges, end plates and base plates
// shaded, bolts as small circles, the foundation hatched, the type number in a corner.
#pragma once
#include <QPixmap>

class QLabel;
class QLayout;
class QPushButton;
class QString;
class QWidget;

namespace vek {

// The picture of connection type code, size × size pixels on a white ground; a code outside
// 1 to 25 gives the bare frame with its number.
QPixmap ConnectionTypePicture(int code, int size);

// A label of the form showing the 180 × 180 picture of code, with its object name.
QLabel* NewConnectionPicture(QWidget* form, const QString& name, int code);

// The layout of a connection-type dialog: the choices on the left, the pictures (one shown at a
// time) to their right, OK and Cancel below; the form at its natural size.
void LayOutConnectionTypeForm(QWidget* form, QLayout* choices, QLayout* pictures, QPushButton* ok,
                              QPushButton* cancel);

}  // namespace vek
