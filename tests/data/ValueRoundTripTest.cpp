// Every value kind that the WPS and welder catalogues declare, given typical,
// empty, odd and foreign-locale texts, written to a document node and read
// back: what was shown is what comes back (in the same locale), and a value
// of its kind reads back as the same value in another locale.
#include <gtest/gtest.h>

#include <QDate>
#include <QSet>
#include <functional>
#include <memory>
#include <pugixml.hpp>

#include "MatrixLoaderTestSupport.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixLoader.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "framework/NumberUtils.h"
#include "support/TestSupport.h"

using namespace morv;

namespace {

// The value kinds of the fields reachable from the document matrices, each
// with the first field that declares it.
QMap<TValueTypeEnum, QString> DeclaredKinds(const QStringList& ARoots) {
  QMap<TValueTypeEnum, QString> kinds;
  QSet<QString> seen;
  std::function<void(const QString&)> walk = [&](const QString& AName) {
    const TMatrix* m = MatrixList().GetMatrix(AName);
    if (!m || seen.contains(AName)) return;
    seen.insert(AName);
    TMatrixEnumerator it = m->GetEnumerator();
    for (TMatrixItem* e : it) {
      const QString& level = e->SRef(QStringLiteral("Level"));
      if (level == u"D" || level == u"L") {
        walk(e->GetMatrixName());
        continue;
      }
      const QString type = e->S(QStringLiteral("DataType"));
      if (type.isEmpty()) continue;
      const TValueTypeEnum kind = TValueType::FromName(type);
      if (!kinds.contains(kind)) kinds.insert(kind, AName + "/" + e->S(QStringLiteral("DataName")));
    }
  };
  for (const QString& root : ARoots) walk(root);
  return kinds;
}

// Texts a user may type into a field of the kind, in the current locale.
QStringList TextsFor(TValueTypeEnum AKind, bool AGerman) {
  const QString date = DateToStr(QDate(2026, 3, 12));
  switch (AKind) {
    case TValueTypeEnum::vtDate:
      return {date, "", "open", "see order 4711", AGerman ? "3/12/2026" : "12.03.2026", "12.03.26", " "};
    case TValueTypeEnum::vtFloat:
      return {FloatToStrLocale(12.5), "", "0", "-3", "ca. 20", "100-120", AGerman ? "12.5" : "12,5",
              "1e3", "1.234,5"};
    case TValueTypeEnum::vtInteger:
      return {"12", "", "-7", "x", "1.000", "1,5", "99999999999"};
    case TValueTypeEnum::vtBool:
      return {"1", "0", "", "True", "yes", "ja"};
    case TValueTypeEnum::vtHour:
      return {FloatToStrLocale(1.5), "", "2", "abc", AGerman ? "1.5" : "1,5"};
    case TValueTypeEnum::vtMemo:
      return {"line 1\r\nline 2", "", "a #xD b", "  blanks  "};
    default:
      return {"W-12/3", "", "Müller & Söhne <GmbH>", "\"quoted\" 'x'", "  blanks  "};
  }
}

// A value of the kind under a node of its own.
struct OneValue {
  std::unique_ptr<TBaseData> root = std::make_unique<TBaseData>(nullptr, QStringLiteral("Doc"));
  TValueData* value;
  explicit OneValue(TValueTypeEnum AKind) {
    value = new TValueData(root.get(), QStringLiteral("Field"));
    root->AddToValueList(value);
    value->SetVType(AKind);
  }
};

// What the program reads from a value of the kind.
QString Reading(const TValueData& AValue) {
  switch (AValue.VType().T()) {
    case TValueTypeEnum::vtDate:
      return QString::number(AValue.DT(), 'f', 6);
    case TValueTypeEnum::vtFloat:
    case TValueTypeEnum::vtHour:
      return QString::number(AValue.F(), 'g', 15);
    case TValueTypeEnum::vtInteger:
      return QString::number(AValue.I());
    case TValueTypeEnum::vtBool:
      return AValue.B() ? "true" : "false";
    default:
      return AValue.GetS();
  }
}

class ValueRoundTrip : public cattest::CleanMatrices {};

}  // namespace

TEST_F(ValueRoundTrip, WhatIsShownComesBackForEveryKindTheCataloguesDeclare) {
  ASSERT_NO_THROW(LoadAllMatrices());
  SetTodayForTests(QDate(2026, 6, 1));  // two-digit years read within 50 years of it
  const QMap<TValueTypeEnum, QString> kinds =
      DeclaredKinds({"WPSData", "WPSFileData", "WPSLage", "Welder", "WelderQuali", "WelderQualiData",
                     "WelderQualiExam"});
  // the kinds the documents can't do without
  for (TValueTypeEnum kind : {TValueTypeEnum::vtString, TValueTypeEnum::vtDate, TValueTypeEnum::vtFloat})
    EXPECT_TRUE(kinds.contains(kind)) << TValueType::Name(kind).toStdString();
  // and every typed kind, declared or not yet: the save is shared
  QList<TValueTypeEnum> all = kinds.keys();
  for (TValueTypeEnum kind : {TValueTypeEnum::vtInteger, TValueTypeEnum::vtBool, TValueTypeEnum::vtHour,
                              TValueTypeEnum::vtMemo})
    if (!all.contains(kind)) all << kind;

  for (const char* locale : {"de_DE", "en_US"}) {
    morvtest::LocaleGuard guard(locale);
    const bool german = QLatin1String(locale) == QLatin1String("de_DE");
    QStringList refused;
    for (TValueTypeEnum kind : all) {
      for (const QString& text : TextsFor(kind, german)) {
        const std::string what = std::string(locale) + " " + TValueType::Name(kind).toStdString() + " \"" +
                                 text.toStdString() + "\" (" + kinds.value(kind).toStdString() + ")";
        OneValue before(kind);
        // the edit refuses what the file can't give back
        if (!before.value->TextRefusal(text).isEmpty()) {
          refused << text;
          continue;
        }
        before.value->SetValue(text);
        pugi::xml_document doc;
        pugi::xml_node node = doc.append_child("Doc");
        before.value->SaveToXMLNode(node);

        OneValue after(kind);
        after.value->ReadFromXMLNode(node, 0);
        EXPECT_EQ(after.value->Text(false, false), before.value->Text(false, false)) << what;
        EXPECT_EQ(Reading(*after.value), Reading(*before.value)) << what;

        // Read in the other locale, a value of its kind stays the same value.
        if (!before.value->isEmpty() && kind != TValueTypeEnum::vtString && kind != TValueTypeEnum::vtMemo) {
          const bool valid = kind == TValueTypeEnum::vtDate    ? before.value->DT() >= 1
                             : kind == TValueTypeEnum::vtFloat ? [&] {
                                 double x;
                                 return StrToFloatLocale(text, x);
                               }()
                                                               : false;
          if (!valid) continue;
          const QString reading = Reading(*before.value);
          morvtest::LocaleGuard other(german ? "en_US" : "de_DE");
          OneValue abroad(kind);
          abroad.value->ReadFromXMLNode(node, 0);
          EXPECT_EQ(Reading(*abroad.value), reading) << what << " read abroad";
        }
      }
    }
    // a dot after a digit is the decimal separator in the file, a comma
    // after a digit in a session that writes decimals with a dot makes two
    // numbers of one, and a number field that takes no range takes one
    // number (a memo's line breaks are " #xD " in the file); a date value
    // takes dates only
    QStringList want = german ? QStringList({"12.5", "1.234,5"}) : QStringList({"12,5", "1.234,5"});
    want << "100-120" << "ca. 20" << "a #xD b" << "open" << "see order 4711";
    want.sort();
    refused.sort();
    EXPECT_EQ(refused, want) << locale;
  }
  SetTodayForTests(QDate());
}
