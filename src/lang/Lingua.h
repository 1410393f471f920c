#pragma once
// The translator: every user-visible text of the program, looked up by section and text
// identifier in the language table, in the GUI language with the second language and English as
// fallbacks, and in two print languages for bilingual printouts.
//
// The global translator is Lingua(); the table is loaded once at start-up (TLangIO) and does not
// change afterwards. Only the GUI thread uses it.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "data/catalogue/LangTexte.h"

class QWidget;
class QLocale;

namespace morv {

class TMorvLingua;

// The 21 language codes of the table, in the order of the table's columns.
class TLangList : public QStringList {
 public:
  using QStringList::QStringList;
};
const TLangList& LangList();

// Name of the dynamic Qt property in which a control carries the identifier of its caption text
// (section "New"); TranslateControl gives such controls their text.
inline constexpr const char* kTextIdProperty = "HelpKeyword";

class TLinguaItem;
// The entries of a value list, in table order; owns them.
using TLinguaLookupList = std::vector<std::unique_ptr<TLinguaItem>>;

// One text of the table in every language it has, or the head or an entry of a value list.
class TLinguaItem {
 public:
  TLinguaItem() = default;
  TLinguaItem(const TLinguaItem&) = delete;
  TLinguaItem& operator=(const TLinguaItem&) = delete;

  TLinguaLookupList& LookupList() { return FLookupList; }
  const TLinguaLookupList& LookupList() const { return FLookupList; }

  TMorvLingua* Owner = nullptr;
  QString Main;    // section
  QString ID;      // text identifier
  QString FullID;  // Main + "/" + ID
  QString Value;   // "LU" for the head of a value list; the stored code for a value-list entry
  QString Option;  // free text; "noread" and "obs" are tested as parts of it

  // The text in one language; an empty text counts as no text.
  void SetText(const QString& ALangID, const QString& AText);
  QString GetText(const QString& ALangID) const { return FTexts.value(ALangID); }
  bool HasText(const QString& ALangID) const { return FTexts.contains(ALangID); }

  // The text under a world norm in a language, with the fallbacks of the translator.
  QString TextW(const QString& AWorldNorm, const QString& ALangID) const;
  // Text of the value-list entry whose Value is AValue exactly; empty when there is none.
  QString TextLUV(const QString& AValue, const QString& ALangID, const QString& AWorldNorm = QString()) const;
  // The first value-list entry whose Value is AValue exactly, or none.
  TLinguaItem* GetLookupItem(const QString& AValue) const;

 private:
  QString LookupInLang(const QString& AKey, const QString& AWorldNorm) const;

  QHash<QString, QString> FTexts;  // language code -> non-empty text
  TLinguaLookupList FLookupList;
};

// Evaluates a text identifier that is a list of condition rows ("{WN=E}xlT_WPQR" + line break +
// "xlT_PQR") for a world norm; the data library's rule engine can be plugged in.
using TLinguaRuleResolver = std::function<QString(const QString& AWorldNorm, const QString& ARows)>;

class TMorvLingua {
 public:
  TMorvLingua();
  ~TMorvLingua();
  TMorvLingua(const TMorvLingua&) = delete;
  TMorvLingua& operator=(const TMorvLingua&) = delete;

  // Languages. GetLingua is the GUI language, GetLinguaA the second language or "none".
  const QString& GetLingua() const { return FLingua; }
  const QString& GetLinguaA() const { return FLinguaA; }
  const QString& GetPrintLangID1() const { return FPrintLangID1; }
  const QString& GetPrintLangID2() const { return FPrintLangID2; }

  // Sets the GUI language (a code of LangList, else the system language) and the second language
  // (a code of LangList, else "none"), then refreshes the master-data words. Sends nothing:
  // callers send event 1 afterwards.
  void SetLingua(const QString& ALingua = QStringLiteral("system"), const QString& ALinguaA = QString());
  // The code for the language of the user's locale (the default QLocale); "en" for every language
  // the table does not choose automatically.
  static QString GetSysLang();
  static QString LangCodeForLocale(const QLocale& ALocale);
  void SetPrintLangID1(const QString& ALangID) { FPrintLangID1 = ALangID; }
  void SetPrintLangID2(const QString& ALangID);

  // Items.
  TLinguaItem* GetLangItem(const QString& AMain, const QString& AName) const;
  void AddLang(const QString& AId, std::unique_ptr<TLinguaItem> AItem);
  void Clear();
  int Count() const { return static_cast<int>(FLinguaItems.size()); }
  // Every key (section "/" identifier) of the table.
  QStringList Keys() const { return FLinguaItems.keys(); }
  // True when the table has texts of its own in the language (not only its fallbacks): the
  // languages a user can choose.
  bool HasTexts(const QString& ALangID) const;

  // Texts. An empty language is "xx" (the GUI language); "none" gives no text.
  QString Text(const QString& ASection, const QString& ATextID,
               const QString& ALangID = QStringLiteral("xx")) const;
  QString TextN(const QString& ATextID, const QString& ALangID = QStringLiteral("xx")) const;
  QString TextW(const QString& ATextID, const QString& AWorldNorm,
                const QString& ALangID = QStringLiteral("xx")) const;
  QString PrintTextL1(const QString& AName) const;
  // The GUI-language texts of the identifiers, empty ones skipped, joined with ADelimiter.
  QString Text(const QString& AMain, const QStringList& ANames, const QString& ADelimiter) const;
  // Text of a stored code: the look-up list entry of that value, else the value-list entry of the
  // item "New"/ALookupListName, else empty.
  QString TextNLUV(const QString& ALookupListName, const QString& AValue,
                   const QString& ALangID = QStringLiteral("xx")) const;

  // Captions with "%s" places, filled in one pass by AValues.
  QString GuiCaptionText(const QString& ASection, const QString& ATextID) const;
  TMorvLangTexte PrintCaptionTexte(const QString& ASection, const QString& ATextID,
                                   const QStringList& AValues = {}, const QString& AWorldNorm = {}) const;
  TMorvLangTexte CaptionTexte(const QString& ASection, const QString& ATextID, const QString& ALang1,
                              const QString& ALang2, const QStringList& AValues,
                              const QString& AWorldNorm) const;
  // Texts of stored values (codes joined by ", ").
  QString GuiDataText(const QString& ASection, const QString& ALookupCode, const QString& AValue,
                      const QString& AWorldNorm) const;
  TMorvLangTexte PrintDataTexte(const QString& ASection, const QString& ALookupCode, const QString& AValue,
                                const QString& AWorldNorm) const;
  TMorvLangTexte DataTexte(const QString& ASection, const QString& ALookupCode, const QString& AValue,
                           const QString& AWorldNorm, const QString& ALang1, const QString& ALang2) const;
  bool isLookupText(const QString& xlLookupCode, const QString& AValue) const;

  // Value lists.
  void List(const QString& AMain, const QString& AName, QStringList& AList) const;
  QString ListDelimited(const QString& AMain, const QString& AName) const;
  void ListValues(const QString& AMain, const QString& AName, QStringList& AList, bool bShowValues) const;

  // Translates a master-data catalogue text in place.
  void Plugin(QString& AText, const QString& ATyp) const;

  // Run-time translation of forms.
  void TranslateControl(QWidget* ACtrl) const;
  void TranslateControlRTTI(QWidget* ACtrl) const;

  // Text identifiers that are condition rows are evaluated by the field rules of the data
  // library; a resolver set here takes their place (tests use it).
  void SetRuleResolver(TLinguaRuleResolver AResolver) { FRuleResolver = std::move(AResolver); }
  QString ResolveTextID(const QString& ATextID, const QString& AWorldNorm) const;

  // Master-data words, refreshed by SetLingua from section "Plugin".
  const QString& RestWord() const { return FRestWord; }
  const QString& TungstenWord() const { return FTungstenWord; }
  const QString& MixedOxideWord() const { return FMixedOxideWord; }
  const QString& RareEarthOxidesWord() const { return FRareEarthOxidesWord; }

 private:
  QHash<QString, TLinguaItem*> FLinguaItems;  // owned (see Clear)
  mutable QHash<QString, bool> FHasTexts;      // HasTexts, worked out once per language
  QString FLingua;
  QString FLinguaA;
  QString FPrintLangID2;
  QString FPrintLangID1;
  TLinguaRuleResolver FRuleResolver;
  QString FRestWord = QStringLiteral("Rest");
  QString FTungstenWord = QStringLiteral("Wolfram");
  QString FMixedOxideWord = QStringLiteral("Mischoxid");
  QString FRareEarthOxidesWord;
};

// The program's translator.
TMorvLingua& Lingua();

// Replaces the "%s" places of AText in order by AValues in one pass; inserted texts are not
// scanned again and places without a value stay as they are.
QString FillTextPlaces(const QString& AText, const QStringList& AValues);

// The major version of the program, put into the print text "prMorv".
QString ProgramMajorVersion();

}  // namespace morv
