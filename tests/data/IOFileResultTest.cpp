// Result codes and the IO texts.
#include <gtest/gtest.h>

#include <QStringList>

#include "data/Hooks.h"
#include "data/io/IOFileResult.h"

using namespace morv;

TEST(IOFileResult, OnlySuccessAndReadOnlyOpenAreNoErrors) {
  for (int i = 0; i < kIOFileResultTypeCount; ++i) {
    TIOFileResult r;
    r.SetResult("f.xml", static_cast<TIOFileResultType>(i), "why");
    const bool ok = i == 0 || i == 1;
    EXPECT_EQ(r.IsSchonOK(), ok) << i;
    EXPECT_EQ(r.isError(), !ok) << i;  // the reserved code 2 is an error too
    EXPECT_FALSE(IOFileResultTypeName(r.FResultType).isEmpty());
  }
  TIOFileResult r;
  r.SetResult("f.xml", TIOFileResultType::iorFileReadError, "why");
  r.ChangeResult(TIOFileResultType::iorOK);
  EXPECT_EQ(r.FFileName, "f.xml");
  EXPECT_EQ(r.FMsgException, "why");
  r.SetOK();
  EXPECT_TRUE(r.FFileName.isEmpty() && r.FMsgException.isEmpty());
  EXPECT_EQ(IOFileResultTypeName(TIOFileResultType::iorUnknown), "iorUnknown");
}

TEST(IOFileResult, TextsComeFromTheTranslatorAndFallBackToEnglish) {
  // every code with a message has an identifier of the table
  for (int i = 0; i < kIOFileResultTypeCount; ++i) {
    const QString ident = TIOMessages::TextIdent(static_cast<TIOFileResultType>(i));
    const bool none = i == 0 || i == 2 || i == 5 || i == 6;
    EXPECT_EQ(ident.isEmpty(), none) << i;
    if (!none) {
      EXPECT_FALSE(TIOMessages::Text(ident).isEmpty()) << ident.toStdString();
    }
  }
  TIOFileResult r;
  r.SetResult("/data/%s.xml", TIOFileResultType::iorFileNotExists);
  EXPECT_EQ(TIOMessages::MessageText(r), "The file \"/data/%s.xml\" was not found.");

  QStringList asked;
  DataHooks().IOTranslator = [&](const QString& ASection, const QString& AIdent) {
    asked << ASection + "/" + AIdent;
    return AIdent == u"xlT_IOErrorFileNotFound" ? QStringLiteral("Datei \"%s\" fehlt.") : QString();
  };
  TIOMessages::InitLang();
  EXPECT_EQ(asked.size(), 37);
  EXPECT_TRUE(asked.contains("New/xlT_IOSaveData"));
  EXPECT_EQ(TIOMessages::MessageText(r), "Datei \"/data/%s.xml\" fehlt.");
  EXPECT_EQ(TIOMessages::IOVerifyFile(), "Verifying the file");  // not translated: English
  r.SetOK();
  EXPECT_TRUE(TIOMessages::MessageText(r).isEmpty());
  DataHooks().IOTranslator = nullptr;
  TIOMessages::InitLang();
  EXPECT_EQ(TIOMessages::Text("xlT_IOErrorFileNotFound"), "The file \"%s\" was not found.");
}
