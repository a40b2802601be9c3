// The import of a frame from the centre lines of a drawing: the file dialog TfmOpenDWG (the
// program's file dialog with the import on its OK) reads the LINE entities of a DXF drawing
// through a hidden drawing control, turns every distinct end point into a node and every line
// into a bar, in drawing order, and names the model after the drawing. Drawing x becomes model X,
// drawing y model Z (vertical) and drawing z model Y, so a drawing made in its XY plane becomes a
// frame in the model's XZ plane. End points closer than 0.01 in each coordinate are one node.
//
// The open model is given up only for a drawing that was read: a DWG file (which cannot be read
// here), a file that does not read, a drawing without lines, a model file of that name that the
// user does not want overwritten, and Cancel all leave it as it was.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "abi/vdrawlib.h"
#include "common/ui/dtopen.h"
#include "model/globalmodel.h"
#include "platform/vdraw/vdrawcontrol.h"

namespace vek {

inline constexpr int kMaxImportedLines = 102;
inline constexpr double kImportMergeTolerance = 0.01;

// A line of the drawing in drawing coordinates.
struct TDrawingLine {
  abi::vdraw::VdPoint Start, End;
};

// The frame made of the lines: nodes 1..n and bars 1..m, numbered in drawing order.
struct TDrawingFrame {
  std::vector<TGraphPoint> Nodes;
  std::vector<TGraphLine> Bars;
  int LinesLeftOut = 0;  // lines that would have made bars beyond the 102nd
};

// The frame of the lines in drawing order. Every end point is compared with the points after it;
// a later point within the tolerance is merged into the node of the earlier one, and a point
// merged away passes its node on, so the points of a chain all end on the node of its first point.
// A line whose two ends lie within the tolerance, or end on one node, makes no bar; of the others
// the first 102 become bars and the rest are counted in LinesLeftOut (their points are not taken).
TDrawingFrame FrameFromLines(const std::vector<TDrawingLine>& lines);

// The lines of the drawing document, in drawing order: figures of the type "VDLINE". "" when
// every call of the document succeeded, else the document's reason.
std::string DrawingLines(abi::vdraw::IinterfaceVDRAWDocument& document,
                         std::vector<TDrawingLine>& lines);

class TfmOpenDWG : public TfmOpen {
  Q_OBJECT

 public:
  explicit TfmOpenDWG(QWidget* parent = nullptr);

  // The chosen path without the extension of its file name (after OK).
  std::string BaseFileName;
  // Asked, when set, for the model file the frame would be saved in before the drawing is read
  // (it says why not itself).
  std::function<bool(const std::string&)> MayWriteModel;
  // What the drawing gave (after OK).
  TDrawingFrame Frame;
  // The hidden drawing control that reads the drawing.
  vdraw::VdrawControl VDRAW41;

  // The import: reads the chosen drawing; on success closes the dialog with OK, otherwise says
  // why and stays open.
  void bbOKClick();

 protected:
  // Every way of choosing a file (OK, Enter, a double click) ends here.
  void accept() override;
};

// Shows TfmOpenDWG; after a drawing was read, empties the model, fills it with the drawing's
// nodes and bars and names it after the drawing (its base name + ".vef"); the model is then
// modified and not yet saved. False, with the model as it was, for anything else. mayWriteModel,
// when given, is TfmOpenDWG::MayWriteModel.
bool ImportDrawingLines(QWidget* parent = nullptr,
                        std::function<bool(const std::string&)> mayWriteModel = {});

}  // namespace vek
