#pragma once
// TffWDRPicture ("ffWDRPicture"): the sketch tab of the weld data record.
// Left the sketch for the documentation (loaded as a joint design or a
// welding sequence), right the documented welding sequence; below them the
// ten dimensions under a row of nine symbol buttons (ASME and AWS records
// only: an ISO record takes its dimensions from the sketch itself) and the
// remark. Both pictures are centred and fitted with their proportions kept.
//
// A picture keeps the bytes it was loaded from, stored as picture text with
// its kind. A sketch that can't be read is reported once and the record
// keeps what it held. A read-only record shows its sketches but takes no
// change.

#include <QList>

#include "views/props/PropsBase.h"

class QGroupBox;
class QPushButton;

namespace morv {

class TDataD_Pics;
class TMorvEditS;
class TMorvImage;
class TMorvMemo;
class TPicData;

class TffWDRPicture : public TffPropsBase {
  Q_OBJECT
 public:
  explicit TffWDRPicture(QWidget* AParent = nullptr);

  // The dimensions are hidden for an ISO record.
  void AfterSetData() override;
  void UpdateGUIData() override;
  // A new picture text (not one this tab stored) reloads its picture.
  void ValueChanged(TValueData* AValue) override;
  // Nothing to look up on this tab.
  void MakeFocus() override;
  void InitLang() override;

  // The buttons' work.
  void LoadSketch(QPushButton* ASender);
  void DeleteSketch(QPushButton* ASender);
  void FullView(QPushButton* ASender);
  void InsertSymbol(QPushButton* ASender);

  TDataD_Pics* Pics() const;
  bool ReadOnly() const;

  QGroupBox* pnlSketchBefore = nullptr;
  QGroupBox* pnlSketchAfter = nullptr;
  QGroupBox* pnlDim = nullptr;
  QGroupBox* pnlRemark = nullptr;
  QWidget* pnlBottom = nullptr;
  TMorvImage* Pic1 = nullptr;
  TMorvImage* Pic2 = nullptr;
  QPushButton* BtnVoll1 = nullptr;
  QPushButton* BtnDelete1 = nullptr;
  QPushButton* BtnLoad1 = nullptr;
  QPushButton* BtnLoad1a = nullptr;
  QPushButton* BtnLoad2 = nullptr;
  QPushButton* BtnDelete2 = nullptr;
  QPushButton* BtnVoll2 = nullptr;
  QList<QPushButton*> SymbolButtons;
  TMorvEditS* E_Mas[10] = {};
  TMorvMemo* M_Mass = nullptr;

 private:
  void Target(QPushButton* ASender, TMorvImage*& AImage, TPicData*& APic) const;
  void ShowPicture(TMorvImage* AImage, TPicData* APic);
  void StorePicture(TMorvImage* AImage, TPicData* APic);
  void UpdateReadOnly();

  bool FStoring = false;
};

}  // namespace morv
