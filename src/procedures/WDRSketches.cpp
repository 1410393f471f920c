#include "procedures/WDRSketches.h"

#include <pugixml.hpp>
#include <vector>

#include "data/node/ValueData.h"

namespace morv {

namespace {

bool PictureEmpty(const TPicData* APic) {
  return APic->Data()->GetS().isEmpty() && APic->Kind()->GetS().isEmpty();
}

// Keeps the empty pictures out of one save and gives them their save flag
// back afterwards, also when the save throws: the flag also decides whether
// a later change marks the record modified.
class TSkipEmptyPictures {
 public:
  explicit TSkipEmptyPictures(const TDataD_Pics& ASketches) {
    for (TPicData* pic : {ASketches.Pic1(), ASketches.Pic2()})
      if (pic && pic->XMLSave() && PictureEmpty(pic)) {
        pic->SetXMLSave(false);
        FSkipped.push_back(pic);
      }
  }
  ~TSkipEmptyPictures() {
    for (TPicData* pic : FSkipped) pic->SetXMLSave(true);
  }
  TSkipEmptyPictures(const TSkipEmptyPictures&) = delete;
  TSkipEmptyPictures& operator=(const TSkipEmptyPictures&) = delete;

 private:
  std::vector<TPicData*> FSkipped;
};

}  // namespace

void TWDRSketches::SaveToXMLNode(pugi::xml_node Node) {
  const TSkipEmptyPictures skip(*this);
  TDataD_Pics::SaveToXMLNode(Node);
}

}  // namespace morv
