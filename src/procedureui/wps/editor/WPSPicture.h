#pragma once
// TffPicture: the sketch page of a WPS window. On the left the ten
// dimensions of the sketches ("Masse/M1" .. "M10") under a row of symbol
// buttons that type α, β, γ, δ, ε, Ø, ±, ≥ or ≤ into the focused edit, and
// the remark; on the right two tabs with the joint design and the welding
// sequence, each loaded from the sketch library (or a picture file),
// deleted, shown full screen, centred or fitted. An ASME or AWS WPS shows
// the instruction of those codes on what the sketches are to show above
// everything.
//
// A picture keeps the bytes it was loaded from: the document stores them
// as picture text with the picture's kind. A sketch that can't be read is
// reported once and leaves what the document held. A read-only document
// shows its sketches (full view too) but takes no change.

#include <QString>

#include "views/props/PropsBase.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

namespace morv {

class TMorvCheckBox;
class TMorvEditS;
class TMorvImage;
class TMorvMemo;
class TPicData;
class TDataD_Pics;

class TffPicture : public TffPropsBase {
  Q_OBJECT
 public:
  explicit TffPicture(QWidget* AParent = nullptr);
  ~TffPicture() override;

  // The instruction panel shows exactly for an ASME or AWS WPS.
  void AfterSetData() override;
  // The bound editors, then both pictures with their centre and fit flags.
  void UpdateGUIData() override;
  // A centre or fit flag of a picture sets its control; a new picture text
  // (not one this page stored) reloads its picture.
  void ValueChanged(TValueData* AValue) override;
  // Nothing to look up on this page.
  void MakeFocus() override;
  void InitLang() override;

  // The buttons' work; ASender is the pressed button.
  void BtnLoad1Click(QPushButton* ASender);
  void BtnDelete1Click(QPushButton* ASender);
  void Vollbild(QPushButton* ASender);
  void BtnGreeceClick(QPushButton* ASender);

  // The sketch part shown; none.
  TDataD_Pics* Pics() const;
  bool ReadOnly() const;

  // --- controls, named as the form names them
  QWidget* pnlInstruction = nullptr;
  QLabel* lblInstruction = nullptr;
  QGroupBox* GroupBox1 = nullptr;  // the dimensions
  QGroupBox* GroupBox2 = nullptr;  // the remark
  QList<QPushButton*> SymbolButtons;
  TMorvEditS* E_Mas[10] = {};
  TMorvMemo* M_Mass = nullptr;
  QTabWidget* PC = nullptr;
  QWidget* Tab1 = nullptr;
  QWidget* Tab2 = nullptr;
  TMorvImage* PicVerb = nullptr;
  TMorvImage* PicFolge = nullptr;
  QPushButton* BtnLoad1 = nullptr;
  QPushButton* BtnLoad2 = nullptr;
  QPushButton* BtnDelete1 = nullptr;
  QPushButton* BtnDelete2 = nullptr;
  QPushButton* BtnVoll1 = nullptr;
  QPushButton* BtnVoll2 = nullptr;
  TMorvCheckBox* chStretch1 = nullptr;
  TMorvCheckBox* chStretch2 = nullptr;
  TMorvCheckBox* chCenter1 = nullptr;
  TMorvCheckBox* chCenter2 = nullptr;

  // The instruction of the ASME and AWS codes (English as the codes word it).
  static QString InstructionText();

 private:
  void FormCreate();
  QWidget* MakeSketchTab(int AIndex);
  // The picture control and picture node of a button of tab 1 or 2.
  void Target(QPushButton* ASender, TMorvImage*& AImage, TPicData*& APic) const;
  void LoadPicture(TMorvImage* AImage, TPicData* APic);
  void StorePicture(TMorvImage* AImage, TPicData* APic);
  void UpdateReadOnly();

  bool FStoring = false;
};

// Shared by the sketch pages: the picture at full size in a dialog (nothing
// when there is none), and a symbol button's text typed into the editable line
// or memo that has the focus in AOwner's window.
void ShowSketchFullView(QWidget* AOwner, TMorvImage* AImage);
void InsertSymbolIntoFocusedEdit(QWidget* AOwner, const QString& ASymbol);

}  // namespace morv
