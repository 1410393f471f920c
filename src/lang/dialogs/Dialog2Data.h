#pragma once
// The content of a numbered dialog (TDialog2Data): a message number with its
// title, message, additional line, buttons, type and whether the user may
// choose not to see it again, and the list of the numbers the user did
// choose so (NoShowList). Texts are taken from the translator in the
// current language when the description is built.

#include <QString>
#include <QStringList>
#include <map>
#include <memory>

#include "data/node/DataDefs.h"
#include "data/io/IOFileResult.h"
#include "framework/DialogService.h"
#include "framework/Object.h"

namespace morv {

// How much wider than normal a button is shown.
enum TDlgBtnWidth { dwNormal, dwDouble, dwTrippel };

class TDialog2Button {
 public:
  bool Visible = false;
  QString Caption;
  TDlgBtnWidth DlgBtnWidth = dwNormal;
  int OriginalWidth = 0;  // the width before the button was widened
};

// The buttons of a numbered dialog by kind (Yes, No, OK, Cancel); owns them.
class TDialog2Buttons {
 public:
  // Files a new button with that caption (replacing one of that kind).
  TDialog2Button* Add(TMsgDlgBtn AMsgDlgBtn, const QString& ACaption);
  // The button of that kind, none when there is none.
  TDialog2Button* Get(TMsgDlgBtn AMsgDlgBtn) const;
  TDialog2Button* operator[](TMsgDlgBtn AMsgDlgBtn) const { return Get(AMsgDlgBtn); }
  int Count() const { return int(FItems.size()); }

 private:
  std::map<TMsgDlgBtn, std::unique_ptr<TDialog2Button>> FItems;
};

class TDialog2Data : public TObject {
 public:
  // An empty description: the four buttons with their texts, all hidden.
  TDialog2Data();
  // The numbered message AID (see the table in the source); an unknown
  // number gives empty texts and no button.
  explicit TDialog2Data(int AID);
  // As TDialog2Data(AID), with the caption of the data domain.
  TDialog2Data(int AID, TMorvDataDomain ADataDomain);
  // The dialog of an IO result (number 0): the message of its code in the
  // current language (the file name in place of "%s"), the exception
  // message as the additional line, an error for the failures of a load
  // or save, a warning otherwise (read-only), an OK button for every code
  // but iorOK, and the caption of the data domain.
  TDialog2Data(const TIOFileResult& AIOResult, TMorvDataDomain ADataDomain);

  // The caption becomes the name of the data domain in the current language
  // (empty for ddNone).
  void CaptionFromDataDomain(TMorvDataDomain ADataDomain);

  // The message number as decimal text: its key in the suppressed list.
  QString GetIDS() const { return QString::number(FID); }
  QString IDS() const { return GetIDS(); }

  qint16 FID = 0;
  QString Caption;  // the bold title line
  QString Message;
  QString Info;  // an additional line (the exception message of an IO failure)
  TDialog2Buttons Buttons;
  TMsgDlgType DlgType = mtWarning;
  bool DontShowAgainVisible = false;
  int WiderPercent = 0;  // how much wider than designed the form is shown

 private:
  void SetButton(TMsgDlgBtn AMsgDlgBtn, bool AVisible);
};

// The numbers (decimal texts) of the messages the user chose not to see
// again. Filled at start from TMorvRegistry; an entry is never removed.
class TDialog2NoShowList : public QStringList {
 public:
  using QStringList::QStringList;
};

// The program-wide list.
TDialog2NoShowList& NoShowList();

}  // namespace morv
