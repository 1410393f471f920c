#pragma once
// The texts of data nodes: the one service that says how any node of any
// document reads in a tree or list (the tree text), in a printout (the print
// text, in both print languages) and in filters and bound editors.
//
// A plain value reads as its own text, replaced by its translated text when
// its look-up code hides stored codes ("D"). About fifty kinds of composite
// node (base metals, fillers, gases, currents, qualifications, WPQR
// captions, ...), recognised by their data-name path or XML name, are
// composed from their child values by the formatters of this folder.
//
// The service keeps its working parameters (text info, flags, language) in
// one program-wide state: it is used from the GUI thread only and is not
// re-entrant. A formatter that asks for another node's text goes through the
// entry points below and so replaces that state. Numbers in print texts take
// the print language's decimal separator.

#include <QString>

#include "lang/Lingua.h"
#include "lang/texts/TexteTypes.h"

namespace morv {

class TBaseData;

class TMorvTexte {
 public:
  TMorvTexte() = delete;

  // The tree text in the GUI language: Text1 of TreeTexte.
  static QString TreeText(const TBaseData* Data, bool AUnitIfEmpty = false, bool AValueOnly = false,
                          const QString& xlLookup = QString());
  // The tree text. xlLookup is a look-up code (list name with options),
  // empty for none, or "Self" for the code of the node's own field.
  static TMorvLangTexte TreeTexte(const TBaseData* Data, bool AUnitIfEmpty = false, bool AValueOnly = false,
                                  const QString& xlLookup = QString());
  // The print text in print language 1, with unit.
  static QString PrintText(const TBaseData* Data);
  // The print text in both print languages (Text1, Text2).
  static TMorvLangTexte PrintTexte(const TBaseData* Data, bool AValueOnly = false);

  // The display text of a kind: Text1 of Texte.
  static QString Text(const TBaseData* AData, TMorvTextType ATextType, TMorvTextOptions AOptions = {},
                      const QString& xlLookup = QString());
  // The display text of a kind with options; xlLookup applies to tree texts
  // only. Print texts come with their unit.
  static TMorvLangTexte Texte(const TBaseData* AData, TMorvTextType ATextType, TMorvTextOptions AOptions = {},
                              const QString& xlLookup = QString());
  // The text of a print merge field: for ttPrint the print text, with its
  // unit when ATextInfo asks for it; for ttTree an empty record.
  static TMorvLangTexte Texte(const TBaseData* AData, const TTextInfo& ATextInfo, TMorvTextType ATextType,
                              const QString& xlLookup = QString());
};

// The processes of a qualification's test ("T") or range ("R") as entered,
// stored codes: its own scope of that type names them when it holds a text
// ("141, 135": an ISO test of several processes beside its one process
// table), else its processes' scopes do, joined by ", " in list order
// without repeats. Every name, list and certificate of a qualification
// reads its processes here.
QString QualiProcessesText(const TBaseData* AQuali, const QString& AScopeType);

// A catalogue's reference remark ("see ASME IX - QW-452.1 (a)") in the language ALangID ("xx" for the
// interface's): its "see" is that language's word, the reference stays. The remark is read in any
// language's words ("siehe ..." stored by an older editor under German), so a printout speaks its own
// language whatever language was active when the remark was chosen. Another text comes back as it is.
QString SeeReferenceText(const QString& ARemark, const QString& ALangID);

// The decimal separator of a print language ("en" ".", "de" ","); the user's for none.
QChar PrintDecimalSeparator(const QString& ALangID);
// AText with the user's decimal separator (between two digits) written as the print language
// writes it: stored numbers follow the user's locale, a printout its language.
QString InPrintNumberFormat(const QString& AText, const QString& ALangID);
// A date as a printout in the language ALangID writes every date it holds, whatever the
// user's locale: the short form of the language's interface locale with a four-digit year
// ("de" 17.12.2026, "en" 17/12/2026, as the English interface writes dates); the interface
// language's form for none. A printout in two languages writes its dates in the first.
// It is the one date rule of every printout (its header's date, a list's print date too).
QString PrintDateText(const QDate& ADate, const QString& ALangID);

}  // namespace morv
