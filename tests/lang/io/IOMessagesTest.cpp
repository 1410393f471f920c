// The dialog of an IO result and the IO message service: which numbered
// dialog a result or a version outcome shows for a data domain.
#include "IOTestSupport.h"
#include "data/io/SafeSave.h"
#include "lang/io/IOMessages.h"

using namespace morv;
using namespace iotest;

namespace {

using IOMessagesTest = IOTest;

// Puts the code first, unlike SetResult, which takes the file first, so a caller can leave out the
// file and the reason where they don't matter.
TIOFileResult Result(TIOFileResultType ACode, const QString& AFile = QString(),
                     const QString& AMsg = QString()) {
  TIOFileResult r;
  r.SetResult(AFile, ACode, AMsg);
  return r;
}

}  // namespace

// Builds TDialog2Data directly from a result and a domain, with no environment and no dialog
// shown, so it checks the content alone. The tests below check what reaches the screen.
TEST_F(IOMessagesTest, TheDialogOfAnIOResult) {
  using T = TIOFileResultType;
  // A nullptr text stands for an empty message, yet the row still expects a type, mtWarning. The
  // two version codes are among these because ShowIOMessages gives them the domain's version
  // message instead. iorFileNotExists is left out since its text contains the file name and can't
  // equal the plain text; it is checked after the loop.
  const struct {
    T code;
    const char* text;  // the identifier of the message; nullptr: none
    TMsgDlgType type;
  } cases[] = {
      {T::iorOK, nullptr, mtWarning},
      {T::iorErrorOpenStreamReadOnly, "xlT_DataReadOnly", mtWarning},
      {T::iorIsSchonOK, nullptr, mtWarning},
      {T::iorFileReadError, "xlT_IOErrorFileRead", mtError},
      {T::iorFileDataLowerVersion, nullptr, mtWarning},
      {T::iorFileDataWrongVersion, nullptr, mtWarning},
      {T::iorErrorFileCreate, "xlT_IOErrorFileCreate", mtError},
      {T::iorErrorFileWrite, "xlT_IOErrorFileWrite", mtError},
      {T::iorErrorCheckTempFileOpen, "xlT_IOErrorCheckTempFileOpen", mtError},
      {T::iorErrorCheckTempFileRead, "xlT_IOErrorCheckTempFileRead", mtError},
      {T::iorErrorSave, "xlT_IOErrorSave", mtError},
      {T::iorErrorSaveRenameFile1, "xlT_IOErrorRenameFile1", mtError},
      {T::iorErrorSaveRenameFile2, "xlT_IOErrorRenameFile2", mtError},
      {T::iorErrorLockFile, "xlT_IOErrorLockFile", mtError},
      {T::iorErrorLoadingXml, "xlT_IOErrorLoadingXml", mtError},
      {T::iorErrorReadingXml, "xlT_IOErrorReadingXml", mtError},
      {T::iorErrorWritingXml, "xlT_IOErrorWritingXml", mtError},
      {T::iorOpenStream, "xlT_IOErrorOpenStream", mtError},
      {T::iorUnknown, "xlT_IOErrorUnknown", mtWarning},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(IOFileResultTypeName(c.code).toStdString());
    const TDialog2Data d(Result(c.code, "a.xml"), TMorvDataDomain::ddWPQR);
    EXPECT_EQ(d.FID, 0);
    EXPECT_EQ(d.Message, c.text ? tx(c.text) : QString());
    // If a text identifier were unknown and gave an empty string, the comparison above would hold
    // between two empty strings. This check makes such a row fail.
    if (c.text) {
      EXPECT_FALSE(d.Message.isEmpty());
    }
    EXPECT_EQ(d.DlgType, c.type);
    // Only iorOK hides the button. iorIsSchonOK and the version codes keep it although their
    // message is empty.
    EXPECT_EQ(d.Buttons[mbOK]->Visible, c.code != T::iorOK);
    for (TMsgDlgBtn b : {mbYes, mbNo, mbCancel}) EXPECT_FALSE(d.Buttons[b]->Visible);
    EXPECT_EQ(d.Caption, "Procedure qualification records (WPQR)");
    // Info carries the reason given to SetResult, and the rows pass none.
    EXPECT_TRUE(d.Info.isEmpty());
    EXPECT_FALSE(d.DontShowAgainVisible);
  }

  // the file name is filled in once: a "%s" in it stays as it is
  const TDialog2Data missing(Result(T::iorFileNotExists, "/data/100%s.xml"), TMorvDataDomain::ddWPS);
  EXPECT_EQ(missing.Message, "The file \"/data/100%s.xml\" was not found.");
  EXPECT_EQ(missing.DlgType, mtError);
  EXPECT_EQ(missing.Caption, tx("xlMainWPS"));

  // the texts of the current language
  Lingua().SetLingua("de", "none");
  // The language is shared state and stays German to the end of this test; SetUp sets English
  // again for the next one. The reason "disk full" has to arrive in Info, not in Message.
  const TDialog2Data de(Result(T::iorErrorSave, "a.xml", "disk full"), TMorvDataDomain::ddWelder);
  EXPECT_EQ(de.Message, "Die Datei konnte nicht gespeichert werden. Die bisherige Datei bleibt erhalten.");
  EXPECT_EQ(de.Info, "disk full");
  EXPECT_EQ(de.Caption, "Schweißer und Bediener");
}

// The dialogs collect in "shown" over the whole test, so the indexes run on from call to call: 0
// for the read-only warning, 1 for the missing file, 2 and 3 for the version messages.
TEST_F(IOMessagesTest, AResultShowsItsDialogOrItsVersionMessage) {
  IOEnv app;
  ASSERT_NE(app.Messages(), nullptr);
  IOMessages& m = *app.Messages();

  m.ShowIOMessages(Result(TIOFileResultType::iorOK), TMorvDataDomain::ddWelder);
  // The overload that takes a caption string shows nothing, even for an error code.
  m.ShowIOMessages(Result(TIOFileResultType::iorErrorLoadingXml, "x"), QString("caption form"));
  EXPECT_TRUE(shown.empty());

  // the read-only text as a warning, without information panel
  m.ShowIOMessages(Result(TIOFileResultType::iorErrorOpenStreamReadOnly, "W.xml"), TMorvDataDomain::ddWelder);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Warning");
  EXPECT_EQ(shown[0].image, "MenuIcon_warning");
  EXPECT_EQ(shown[0].caption, "Welders and operators");
  EXPECT_EQ(shown[0].message, tx("xlT_DataReadOnly"));
  EXPECT_TRUE(shown[0].info.isEmpty());
  EXPECT_TRUE(shown[0].ok);

  // a failure with its reason in the information panel
  m.ShowIOMessages(Result(TIOFileResultType::iorFileNotExists, "Q-1.wpqr", "gone"), TMorvDataDomain::ddWPQR);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].title, "Error");
  EXPECT_EQ(shown[1].image, "MenuIcon_error");
  EXPECT_EQ(shown[1].caption, "Procedure qualification records (WPQR)");
  EXPECT_EQ(shown[1].message, "The file \"Q-1.wpqr\" was not found.");
  EXPECT_EQ(shown[1].info, "gone");

  // the version codes show the version messages of the domain
  m.ShowIOMessages(Result(TIOFileResultType::iorFileDataWrongVersion), TMorvDataDomain::ddWPS);
  m.ShowIOMessages(Result(TIOFileResultType::iorFileDataLowerVersion), TMorvDataDomain::ddCostCalc);
  m.ShowIOMessages(Result(TIOFileResultType::iorFileDataLowerVersion), TMorvDataDomain::ddNone);
  // Three calls add only two dialogs to the two already there: ddNone has no version message.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[2].caption, tx("xlMainWPS"));
  EXPECT_EQ(shown[2].message, tx("xlT_DataHigherVersion"));
  // A message about a newer file can't be switched off by the user, while the one about an older
  // file can.
  EXPECT_FALSE(shown[2].suppressible);
  EXPECT_EQ(shown[3].caption, tx("xlMainCostCalc"));
  EXPECT_EQ(shown[3].message, tx("xlT_DataLowerVersion"));
  EXPECT_TRUE(shown[3].suppressible);
}

TEST_F(IOMessagesTest, VersionMessagesByDomain) {
  using D = TMorvDataDomain;
  using V = TDataVersionCheckResult;
  // The number for an older file is the one for a newer file plus 10, as 212 and 202 for ddPQR. 0
  // means that there is no message, which holds for ddNone and, in each domain, for an equal
  // version.
  const struct {
    D domain;
    int older, newer;
  } cases[] = {{D::ddWPS, 210, 200},  {D::ddWelder, 211, 201},   {D::ddPQR, 212, 202},
               {D::ddWPQR, 213, 203}, {D::ddCostCalc, 214, 204}, {D::ddNone, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(TIOGUIMessages::VersionMessageNumber(V::vrFileDataLowerVersion, c.domain), c.older);
    EXPECT_EQ(TIOGUIMessages::VersionMessageNumber(V::vrFileDataNotCompatible, c.domain), c.newer);
    EXPECT_EQ(TIOGUIMessages::VersionMessageNumber(V::vrFileDataSame, c.domain), 0);
  }

  IOEnv app;
  app.Messages()->ShowIOMessages(V::vrFileDataSame, D::ddWelder);
  EXPECT_TRUE(shown.empty());
  // an older file: suppressible, and once suppressed not shown again
  NoShowList() << "212";
  app.Messages()->ShowIOMessages(V::vrFileDataLowerVersion, D::ddPQR);
  EXPECT_TRUE(shown.empty());
  // Suppression goes by number: 212 is on the list, but the newer file of the same domain has 202
  // and is still shown.
  app.Messages()->ShowIOMessages(V::vrFileDataNotCompatible, D::ddPQR);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "Error");

  // without the numbered dialogs nothing is shown
  IOEnv bare(false);
  bare.Messages()->ShowIOMessages(V::vrFileDataNotCompatible, D::ddWPS);
  bare.Messages()->ShowIOMessages(Result(TIOFileResultType::iorErrorSave), D::ddWPS);
  // The one entry is the dialog from the first environment; neither call on the second added
  // another.
  EXPECT_EQ(shown.size(), 1u);
}
