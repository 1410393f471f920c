#pragma once
// What a reader of one language must never meet on a screen or a printout:
// a raw key of the catalogues or the language table ("va...", "xl...",
// "wqs...", a field name) and a word of the other language. The screen and
// printout tests of several libraries read texts the same way, so the rule
// of what counts as raw or foreign lives here once: the word lists hold
// words of the program's own texts (captions, headings, list entries), none
// of which is a word of the other language or a value the tests type.
//
// Header only: the screen part needs the matrix trees and the look-up panel
// (views), which every test program that includes it links.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "data/catalogue/Matrix.h"
#include "data/node/ValueData.h"
#include "views/lookup/LookUpDlg.h"
#include "views/matrix/MatrixTreeBase.h"

namespace morvtest {

// Between the place a text was found and the text itself.
inline const QString kWhere = QStringLiteral(" \u25b8 ");

// The words of a text that are raw keys.
inline QStringList RawKeysIn(const QString& AText) {
  static const QRegularExpression key(
      QStringLiteral("\\b(va|xl|wqs|wpqrF_|wpsF_|pqrF_|ccF_)[A-Z_][A-Za-z0-9_]*"));
  QStringList keys;
  for (auto it = key.globalMatch(AText); it.hasNext();) keys << it.next().captured(0);
  keys.removeDuplicates();
  return keys;
}

// Words that only a German text has, and only an English one.
inline const QStringList& GermanOnlyWords() {
  static const QStringList words{
      "Seite",    "Erstellt",  "Schweiß",   "Prüf",      "Werkstoff", "Unterschrift", "Bemerkung", "Lage",
      "Zusatz",   "Hersteller", "Anschrift", "Datum",    "Ergebnis",  "Zulässig",     "Strom",     "Spannung",
      "Kosten",   "Naht",      "Stunde",    "Lohn",      "Maschine",  "Draht",        "Dauer",     "Gesamt",
      "Flasche",  "Verbrauch", "Gültig",    "Grundwerk", "Nummer",    "Bereich",      "Vorwärm",   "Zwischenlage",
      "Geschwind", "Abschmelz", "Brennzeit", "Einschalt", "Dichte",   "Durchmesser",  "Preis",     "Menge",
      "Wärme",    "Dicke",     "Stück",     "Gasverbr", "Pulver",    "Anzahl",       "Länge",     "Übersicht",
      "und",      "oder",      "mit",       "ohne",      "pro"};
  return words;
}
inline const QStringList& EnglishOnlyWords() {
  static const QStringList words{
      "Page",      "Created",  "Welding",   "Signature", "Remark",   "Filler",   "Examiner", "Result",
      "Acceptable", "Specimen", "Current",  "Voltage",   "Manufacturer", "Address", "Tensile", "Impact",
      "Hardness",  "Bend test", "Costs",    "cost",      "Labour",   "Machine",  "Wire",     "Weld",
      "seam",      "hour",      "Duration", "Bottle",    "Usage",    "Valid",    "Base metal", "Base material",
      "Number",    "Range",     "Preheat",  "Interpass", "Thickness", "Length",  "Price",    "Density",
      "Diameter",  "Heat input", "Overview", "Travel",   "Deposit",  "and",      "with",     "without",
      "per"};
  return words;
}

// The words of the other language found in a text of the language ALang
// ("de" or "en"): whole words, or the start of a word for a German stem.
inline QStringList ForeignWordsIn(const QString& ALang, const QString& AText) {
  const bool german = ALang == QLatin1String("de");
  QStringList found;
  for (const QString& w : german ? EnglishOnlyWords() : GermanOnlyWords()) {
    // an English word and a short German one stand whole; a longer German
    // stem may start a longer word ("Schweiß" in "Schweißer")
    const QString tail = german || w.size() <= 4 ? QStringLiteral("\\b") : QString();
    const QRegularExpression re(QStringLiteral("(?<![\\w])") + QRegularExpression::escape(w) + tail,
                                QRegularExpression::UseUnicodePropertiesOption);
    if (re.match(AText).hasMatch()) found << w;
  }
  return found;
}

// Every text the matrix trees of a window show (each cell of each shown row)
// and, with a look-up panel, every entry of the look-up list of each value,
// each prefixed by where it was found and kWhere.
inline QStringList ShownTexts(QWidget* AWin, morv::TffLookUpDlg* APanel, const QString& ANorm) {
  QStringList texts;
  for (morv::TffMatrixTreeBase* tree : AWin->findChildren<morv::TffMatrixTreeBase*>()) {
    const int cols = tree->Tree->Header()->Count();
    for (morv::PVirtualNode n = tree->Tree->GetFirst(); n; n = tree->Tree->GetNext(n)) {
      if (!tree->Tree->IsVisible(n)) continue;
      for (int c = 0; c < cols; ++c) {
        const QString text = tree->GetCellText(n, c, false, false);
        if (!text.trimmed().isEmpty()) texts << tree->objectName() + kWhere + text;
        morv::TValueData* value = c > 0 ? tree->GetValue(n, c) : nullptr;
        morv::TMatrixItem* item = value ? tree->GetMatrixItem(n, c) : nullptr;
        if (!APanel || !item || item->S(QStringLiteral("Lookup")).isEmpty()) continue;
        APanel->InitValue(value, item, ANorm, nullptr);
        for (morv::PVirtualNode e = APanel->LookupTree->GetFirst(); e; e = APanel->LookupTree->GetNext(e))
          if (const auto* entry = APanel->NodeData(e))
            texts << tree->objectName() + QStringLiteral(" list ") + value->GetDataName() + kWhere +
                         entry->Caption + QStringLiteral(" | ") + entry->Description;
        APanel->ClearLookup();
      }
    }
  }
  texts.removeDuplicates();
  return texts;
}

// The texts among ATexts with a raw key or a word of the other language.
inline QStringList WrongTexts(const QString& ALang, const QStringList& ATexts) {
  QStringList wrong;
  for (const QString& t : ATexts) {
    // the part after the place is what the user reads
    const qsizetype at = t.indexOf(kWhere);
    const QString shown = at >= 0 ? t.mid(at + kWhere.size()) : t;
    const QStringList raw = RawKeysIn(shown), foreign = ForeignWordsIn(ALang, shown);
    if (!raw.isEmpty() || !foreign.isEmpty())
      wrong << t + QStringLiteral("  [") + (raw + foreign).join(QStringLiteral(", ")) + QLatin1Char(']');
  }
  return wrong;
}

}  // namespace morvtest
