/*
 * Keeps the paths of the data folder as shared strings and decides which names may be joined to a
 * folder. SetMorvDataPath derives them all from one root and has to run before they are read; a
 * second call replaces them all, and Clear empties them without touching the disk. On the other
 * path FileInFolder asks PlainNameError for a verdict and joins folder and name only when that
 * verdict is empty. Reason words each refusal, so an empty text always means the name was
 * accepted.
 */
#include "data/io/DataPaths.h"

#include <QDir>

#include "data/Hooks.h"
#include "data/node/DataTypes.h"
#include "framework/Platform.h"
#include "framework/StringUtils.h"

namespace morv {

QString SC_DATA_PATH;
QString SC_PLAN_DIR;
QString SC_WPQR_DIR;
QString SC_COST_PATH;
QString SC_WELDER_FILE;
QString SC_WELDER_DIR;
QString SC_PQR_FILE;
QString SC_PQR_DIR;
QString SC_WPS_INDEXFILE;
QString SC_WPQR_INDEXFILE;
QString SC_MY_GAS;
QString SC_MY_SZW;
QString SC_MY_GW;

namespace {
// Creating a folder is optional here: a failure shows up, with its reason,
// at the first load or save in it.
void MakeFolder(const QString& AFolder) { QDir().mkpath(AFolder); }

// A reason in the user's language (section "New"), the English one without
// a language table; "%s" takes AFill, in one pass.
QString Reason(const char* AIdent, const char* AEnglish, const QString& AFill = QString()) {
  // The translators are looked up on every call, so hooks set later take effect with the next
  // message.
  const auto& tr = DataHooks().IOTranslator ? DataHooks().IOTranslator : DataHooks().MatrixTranslator;
  QString text = tr ? tr(QStringLiteral("New"), QString::fromLatin1(AIdent)) : QString();
  // A translator that hands back the identifier itself counts as having no entry for it.
  if (text.isEmpty() || text == QLatin1String(AIdent)) text = QString::fromUtf8(AEnglish);
  const qsizetype at = text.indexOf(QLatin1String("%s"));
  // Only the first "%s" is replaced and the result is not searched again, so a file name such as
  // "a%sb" appears in the message unchanged.
  return at < 0 ? text : text.left(at) + AFill + text.mid(at + 2);
}
}  // namespace

void SetMorvDataPath(const QString& APath) {
  // Trimming serves this test only; the path is stored with the blanks it came with.
  if (APath.trimmed().isEmpty()) throw EDataError(QStringLiteral("The data folder must not be empty"));
  SC_DATA_PATH = TmyFolderInfo::AddBSlash(APath);
  MakeFolder(SC_DATA_PATH);
  SC_PLAN_DIR = SC_DATA_PATH + QStringLiteral("Plans/");
  MakeFolder(SC_PLAN_DIR);
  SC_WPQR_DIR = SC_DATA_PATH + QStringLiteral("WPQRs/");
  MakeFolder(SC_WPQR_DIR);
  SC_COST_PATH = SC_DATA_PATH + QStringLiteral("CostCalc/");
  MakeFolder(SC_COST_PATH);
  SC_WELDER_FILE = SC_DATA_PATH + QStringLiteral("Welders.xml");
  SC_WELDER_DIR = SC_DATA_PATH + QStringLiteral("WelderDocs");
  SC_PQR_FILE = SC_DATA_PATH + QStringLiteral("PQRs.xml");
  SC_PQR_DIR = SC_DATA_PATH + QStringLiteral("PQRDocs");
  // Built from SC_PLAN_DIR, so it has to follow that assignment.
  SC_WPS_INDEXFILE = SC_PLAN_DIR + QStringLiteral("WPS.index");
  SC_WPQR_INDEXFILE = SC_WPQR_DIR + QStringLiteral("WPQR.index");
  SC_MY_GAS = SC_DATA_PATH + QStringLiteral("myGas.wat4");
  SC_MY_SZW = SC_DATA_PATH + QStringLiteral("mySZW.wat4");
  SC_MY_GW = SC_DATA_PATH + QStringLiteral("myGW.wat4");
}

// The first rule broken gives the reason, so the order of the tests decides which message the user
// sees.
QString TDataPaths::PlainNameError(const QString& AName) {
  if (AName.isEmpty()) return Reason("xlT_PlainName_Empty", "the name is empty");
  if (AName == u"." || AName == u"..") return Reason("xlT_PlainName_Dots", "\".\" and \"..\" are not names");
  const QByteArray utf8 = AName.toUtf8();
  // An unpaired surrogate has no UTF-8 form and is replaced in the conversion, so the way back
  // gives a different text.
  if (QString::fromUtf8(utf8) != AName) return Reason("xlT_PlainName_Broken", "the name holds a broken character");
  if (AName.contains(u'/') || AName.contains(u'\\'))
    return Reason("xlT_PlainName_Separator", "folder separators are not allowed");
  // The code is padded to four hex digits: a tab, 9, is shown as U+0009.
  if (const auto hidden = FirstHiddenChar(AName))
    return Reason("xlT_PlainName_Hidden", "the invisible or control character %s is not allowed",
                  QStringLiteral("U+") + QString::number(*hidden, 16).toUpper().rightJustified(4, QLatin1Char('0')));
  // Bytes count, not characters: 128 times "ä" makes 256 bytes and is refused.
  if (utf8.size() > 255) return Reason("xlT_PlainName_Long", "the name is longer than 255 bytes");
  // back() needs a non-empty name, which the first test ensures.
  if (AName.endsWith(u'.') || AName.back().isSpace())
    return Reason("xlT_PlainName_TrailingDot", "the name ends in a dot or a blank");
  // a hidden file, which no folder scan lists
  if (AName.startsWith(u'.')) return Reason("xlT_PlainName_LeadingDot", "the name begins with a dot");
  // the folder's own files: the lists and what an interrupted save leaves
  for (const QString& own : {QStringLiteral("WPS.index"), QStringLiteral("WPQR.index")})
    if (AName.compare(own, Qt::CaseInsensitive) == 0)
      return Reason("xlT_PlainName_Own", "\"%s\" is a name the data folder keeps for itself", own);
  if (AName.endsWith(u'~') || AName.endsWith(QLatin1String(".tmp"), Qt::CaseInsensitive))
    return Reason("xlT_PlainName_Temp", "names ending in \"~\" or \".tmp\" are kept for interrupted saves");
  if (AName.endsWith(QLatin1String(".lock"), Qt::CaseInsensitive))
    return Reason("xlT_PlainName_Lock", "names ending in \".lock\" are kept for the locks of saves");
  return QString();
}

bool TDataPaths::IsPlainName(const QString& AName) { return PlainNameError(AName).isEmpty(); }

QString TDataPaths::FileInFolder(const QString& AFolder, const QString& AName, QString* AError) {
  const QString error = PlainNameError(AName);
  if (!error.isEmpty()) {
    if (AError) *AError = Reason("xlT_PlainName_Not", "\"%s\" is no plain file name:", AName) + u' ' + error;
    return QString();
  }
  // Removes a reason left from an earlier call with the same string.
  if (AError) AError->clear();
  return TmyFolderInfo::AddBSlash(AFolder) + AName;
}

void TDataPaths::Clear() {
  // A path added to SetMorvDataPath must be listed here too, or it keeps its old value.
  for (QString* s :
       {&SC_DATA_PATH, &SC_PLAN_DIR, &SC_WPQR_DIR, &SC_COST_PATH, &SC_WELDER_FILE, &SC_WELDER_DIR,
        &SC_PQR_FILE, &SC_PQR_DIR, &SC_WPS_INDEXFILE, &SC_WPQR_INDEXFILE, &SC_MY_GAS, &SC_MY_SZW, &SC_MY_GW})
    s->clear();
}

}  // namespace morv
