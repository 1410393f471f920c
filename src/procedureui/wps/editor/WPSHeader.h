#pragma once
// TffWPSHeader ("N_ENV_WPS_ffHeader"): the strip above the data pages of a
// WPS window. A vertical label names the WPS's norm on the norm's colour;
// beside it the number and revision, customer, product, order, both base
// materials and the PDF link of the document, each editor bound to its
// value through the page's parameter controllers.
//
// Number, revision and the base materials change elsewhere (the commands,
// the data pages, the base-material picker) and can't be typed into here; a
// read-only document makes every editor read-only. The PDF link opens only
// through the restricted desktop "open": a local file after the user has
// confirmed it, and a refused address (an executable, a script) gives a
// message that names it.

#include <memory>

#include "framework/Object.h"
#include "views/props/PropsBase.h"

class QLabel;

namespace morv {

class TAngleLabel;
class TMorvEditS;
class TMorvLabelS;
class TMorvLinkLabel;
class TObserver;

class TffWPSHeader : public TffPropsBase {
  Q_OBJECT
 public:
  explicit TffWPSHeader(QWidget* AParent = nullptr);

  void InitLang() override;
  void UpdateGUIData() override;
  // The norm label from the document's norm (no document: unchanged).
  void WorldNormParamUpdate(TValueData* AValue, const QString& AText);
  // "WPS REV" of the document.
  QString WPS_NoRev() const;
  // Every editor read-only (a document that may not be changed), or only
  // those that are always read-only.
  void SetDocReadOnly(bool AReadOnly);
  // Opens the link's address; a refusal is told by name. False when nothing
  // opened.
  bool OpenLink();

  TAngleLabel* lblWorldNorm = nullptr;
  QLabel* lblWPSNo = nullptr;
  QLabel* lblKunde = nullptr;
  QLabel* lblProdukt = nullptr;
  QLabel* lblAuftrag = nullptr;
  QLabel* lblGW1 = nullptr;
  QLabel* lblGW2 = nullptr;
  QLabel* Label1 = nullptr;
  TMorvEditS* eWPSNo = nullptr;
  TMorvEditS* eRevNo = nullptr;
  TMorvEditS* eCustomer = nullptr;
  TMorvEditS* eProduct = nullptr;
  TMorvEditS* eOrderNo = nullptr;
  TMorvEditS* eGW1 = nullptr;
  TMorvEditS* eGW2 = nullptr;
  TMorvLinkLabel* lblLink = nullptr;
  TMorvLabelS* MorvLabelS1 = nullptr;

 private:
  // The base materials' lines are made of several of their values (number, P-No., group):
  // a change of any of them shows at once, not only one of the designation.
  void WatchBaseMaterials();
  void ShowBaseMaterials();

  bool FDocReadOnly = false;
  std::shared_ptr<TObserver> FGWObserver;
  TWeak<TBaseData> FGWWatched[2];
};

}  // namespace morv
