#pragma once
// The merge field grammar: what a field name of a print template says.
//
// A field name is a small language of its own, taken apart in this order:
//
//   [temp] [&Upper] [&Bold] KIND DATANAME [@OPTION]... [#]
//
// - "temp" at the start: added by the merge engine for a partial merge;
//   every "temp" in the name (case-sensitive) is then removed.
// - "&Upper", "&Bold" anywhere: the first occurrence is removed; the text is
//   printed in upper case or bold.
// - a trailing "#": the first "#" of the name is removed; the second print
//   language starts on a new line (so "#" stands after the options).
// - "@" options (compared exactly): digits (also an empty option) or
//   "TxV=" text set the text variant; "U" the caption with its unit; "O" the
//   value without its unit; "ISO", "ASME", "AWS" add the norm letters "E",
//   "A", "W" for which the field prints; "DELE" deletes the field's paragraph
//   when it ends up empty; "BT" brackets, "SP" a space before, "BR" a break
//   after a non-empty text, "MBR" a break always, ":" a colon after; "KEEPN"
//   keeps the paragraph with the next. Other options are ignored.
// - the kind: "Uu" unit, "Tx" caption, "Va" value, "Vp" picture child, "Pic"
//   the data node's picture, "AdditionalPage", "wps"/"prPage" print texts,
//   "head" page-head texts; anything else a text identifier of section "New"
//   (an empty name prints nothing: "$@MBR@ASME$" is a break for ASME only).
//
// ParseFieldName is pure; the merge engine caches its records per run
// (merge/PrintoutBase.h answers the fields).

#include <QString>
#include <QStringList>

#include "print/document/PrintTexts.h"

namespace morv {

// Tokens of the options that shape the handed-over text.
enum TFieldToken : unsigned {
  ftDelIfEmpty = 1,    // "DELE"
  ftBrackets = 2,      // "BT"
  ftSpace = 4,         // "SP"
  ftNewLine = 8,       // "BR"
  ftMustNewLine = 16,  // "MBR"
  ftColon = 32,        // ":"
  ftKeepNext = 64,     // "KEEPN"
};
using TFieldTokens = unsigned;

// What a field name says (the text info of one field).
struct TFieldInfo {
  QString Name;                  // kind prefix and data name, options and markers removed
  TMakeTextOptions TextOptions = 0;
  bool CapMitEinheit = false;    // "U": the caption with its unit
  bool ValMitEinheit = true;     // "O" clears it: the value without its unit
  QString Variante;              // text variant
  QString Worldnorms;            // norm letters for which the field prints; empty: every norm
  TFieldTokens Tokens = 0;

  bool Has(TFieldToken AToken) const { return (Tokens & AToken) != 0; }
  // Whether the field prints for the world norm: always without norm
  // letters; an empty world norm occurs in no letters.
  bool PrintsFor(const QString& AWorldNorm) const;
};

// Takes a field name apart (the "temp" prefix, text markers and options).
TFieldInfo ParseFieldName(const QString& AFieldName);

// What a template author most likely got wrong in a field name: options no
// rule knows (they are ignored when merging) and a "Uu", "Tx", "Va", "Vp"
// field without a data name. Empty for a sound name.
QStringList FieldNameProblems(const QString& AFieldName);

// Whether a field name matches a merge mask: "*" stands for any text, "?"
// for one character; case-sensitive.
bool MergeMaskMatches(const QString& AMask, const QString& AName);

// The kinds a name can denote, told by its prefix (first rule wins).
enum class TFieldKind { Unit, Caption, Value, Picture, Callback, DataPicture, AdditionalPage, PrintText, Head, Other };
// The kind of a parsed name and the rest after its prefix. A name that no
// earlier rule takes is Other; Callback is never returned (the engine tries
// its callback between "Vp" and "Pic").
TFieldKind FieldKindOf(const QString& AName, QString& ARest);

}  // namespace morv
