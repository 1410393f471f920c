#pragma once
// What the WPS and WPQR file tests share: filling every value a document
// keeps of itself with a text of its type, counting the values that hold a
// text against the value elements of a file, and reading and writing files
// whole. A round trip that loses a value shows as a difference of the two
// counts even where the bytes of a file happen to agree.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <pugixml.hpp>

#include "data/node/BaseData.h"
#include "data/node/ValueData.h"

namespace docfiletest {

inline QByteArray ReadAll(const QString& AFile) {
  QFile f(AFile);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteAll(const QString& AFile, const QByteArray& AText) {
  QFile f(AFile);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(AText);
}

// The values a file keeps of a tree as they are: saved, without a getter
// or a link; the plasma injection of older WPS files, which a load moves
// into the nozzle, is left empty.
inline bool isPlainValue(const morv::TValueData* AValue) {
  return AValue && AValue->XMLSave() && !AValue->OnGetValue() &&
         AValue->LinkedValueName().isEmpty() && AValue->GetXMLName() != u"PlasmaInj";
}

// Gives every plain value of ANode's tree a text of its type; AIndex makes
// the texts of different nodes differ.
inline void FillEveryValue(morv::TBaseData* ANode, int AIndex) {
  using morv::TValueTypeEnum;
  ANode->IterateDataItems(
      [AIndex](morv::TBaseData* AData) {
        morv::TValueData* v = AData->AsValue();
        if (!isPlainValue(v)) return;
        switch (v->VType().T()) {
          case TValueTypeEnum::vtDate:
            v->SetDT(46000 + AIndex);
            break;
          case TValueTypeEnum::vtBool:
            v->SetValue(QStringLiteral("1"));
            break;
          case TValueTypeEnum::vtInteger:
            v->SetasInteger(AIndex + 2);
            break;
          case TValueTypeEnum::vtFloat:
            v->SetasF(AIndex + 0.25);
            break;
          case TValueTypeEnum::vtMemo:
            v->SetValue(v->GetDataName() + QStringLiteral("\r\nline 2 & <3>"));
            break;
          default:
            v->SetValue(v->GetDataName() + QStringLiteral(" \"%1\" é").arg(AIndex));
        }
      },
      [](morv::TBaseData*) {});
}

// The saved values of a tree in element form that hold a text of their own.
inline int ValuesWithText(morv::TBaseData* ARoot) {
  int n = 0;
  ARoot->IterateDataItems(
      [&n](morv::TBaseData* AData) {
        if (const morv::TValueData* v = AData->AsValue();
            v && v->XMLSave() && !v->isAttribute() && !v->StoredText().isEmpty())
          ++n;
      },
      [](morv::TBaseData*) {});
  return n;
}

// The elements of a file that match AXPath; -1 when the text is no XML.
inline int Matches(const QByteArray& AText, const char* AXPath) {
  pugi::xml_document doc;
  if (!doc.load_buffer(AText.constData(), static_cast<size_t>(AText.size()))) return -1;
  return static_cast<int>(doc.select_nodes(AXPath).size());
}

// The value elements of a file: elements with a "Value".
inline int ValueElements(const QByteArray& AText) { return Matches(AText, "//*[@Value]"); }

// Value elements without a text of their own: a value element (a leaf with
// a "Type") always has its "Value", an empty one when the field's default
// was emptied.
inline int ElementsWithoutValue(const QByteArray& AText) {
  return Matches(AText, "//*[@Type and not(@Value) and not(*)]");
}

}  // namespace docfiletest
