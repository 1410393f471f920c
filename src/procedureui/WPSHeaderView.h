#pragma once
// TffWPSHeaderView: the window of an open WPS until the full WPS window is
// registered as "ffWPSOneMain": the header values of the document in a
// column-data tree. Closing it asks whether to save a changed document
// (never for a read-only one, which is never written).

#include "data/node/BaseData.h"
#include "views/matrix/MatrixTreeColData.h"

namespace morv {

class TffWPSHeaderView : public TffMatrixTreeColData {
  Q_OBJECT
 public:
  explicit TffWPSHeaderView(QWidget* AParent = nullptr);
  // Shows the header of the document AWPS.
  void ShowWPS(TBaseData* AWPS);
  TBaseData* WPS() const { return FWPS.get(); }

  // Saves the document; on failure the IO message shows and the document
  // stays modified. False when not saved.
  static bool SaveWPSDocument(TBaseData* AWPS, TqorEnvironment* AEnv);

 protected:
  void closeEvent(QCloseEvent* AEvent) override;

 private:
  TWeak<TBaseData> FWPS;
};

}  // namespace morv
