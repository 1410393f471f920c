#pragma once
// The sketch node "Sketches" of a weld data record: like the WPS sketch node
// it holds two pictures ("Pic1", "Pic2"), the dimensions and the remark.
//
// Most records never get a picture, and records were written for years
// without picture elements. A picture that holds no graphic (no data and no
// kind) is therefore left out when the record is saved, so a record without
// sketches is written exactly as before; one that holds a graphic is
// written as the WPS writes its pictures.

#include "procedures/WPSData.h"

namespace morv {

class TWDRSketches : public TDataD_Pics {
 public:
  using TDataD_Pics::TDataD_Pics;
  QString ClassName() const override { return QStringLiteral("TWDRSketches"); }

  // Writes the node without its empty pictures.
  void SaveToXMLNode(pugi::xml_node Node) override;
};

}  // namespace morv
