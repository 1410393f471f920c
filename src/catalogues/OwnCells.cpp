#include "catalogues/OwnCells.h"

#include <QLocale>
#include <cmath>

#include "catalogues/PluginData.h"
#include "controls/edits/IntegerEdit.h"
#include "framework/NumberUtils.h"
#include "framework/StringUtils.h"
#include "lang/Lingua.h"

namespace morv::owncells {

namespace {

const char* const kOwnGasComponents[] = {"KAR", "KCO2", "KO2", "KH2", "KN2", "KHe"};

// The groups of ISO/TR 15608 with their subgroups: steels 1 to 11, aluminium 21 to 26, copper
// 31 to 38, nickel 41 to 48, titanium 51 to 54, zirconium 61 and 62, cast irons 71 to 76.
const char* const kOwnISO15608Groups[] = {
    "1",    "1.1",  "1.2",  "1.3",  "1.4",  "2",    "2.1",  "2.2",  "3",    "3.1",  "3.2",  "3.3",
    "4",    "4.1",  "4.2",  "5",    "5.1",  "5.2",  "5.3",  "5.4",  "6",    "6.1",  "6.2",  "6.3",
    "6.4",  "7",    "7.1",  "7.2",  "7.3",  "8",    "8.1",  "8.2",  "8.3",  "9",    "9.1",  "9.2",
    "9.3",  "10",   "10.1", "10.2", "11",   "11.1", "11.2", "11.3", "21",   "22",   "22.1", "22.2",
    "22.3", "22.4", "23",   "23.1", "23.2", "24",   "24.1", "24.2", "25",   "26",   "31",   "32",
    "32.1", "32.2", "33",   "34",   "35",   "36",   "37",   "38",   "41",   "42",   "43",   "44",
    "45",   "46",   "47",   "48",   "51",   "52",   "53",   "54",   "61",   "62",   "71",   "72",
    "73",   "74",   "75",   "76"};

QString OwnText(const char* AId, const char* AEnglish) {
  const QString t = Lingua().TextN(QString::fromLatin1(AId));
  return t.isEmpty() ? QString::fromUtf8(AEnglish) : t;
}

bool IsRestWord(const QString& AText) {
  return AText.compare(Lingua().RestWord(), Qt::CaseInsensitive) == 0 ||
         AText.compare(QStringLiteral("Rest"), Qt::CaseInsensitive) == 0;
}

// The percentage of a component text in the user's number format; false for no number.
bool ReadPercent(const QString& AText, double& AValue) {
  bool ok = false;
  AValue = QLocale().toDouble(AText.trimmed(), &ok);
  return ok && std::isfinite(AValue);
}

QString Percent(double AValue) { return QLocale().toString(AValue, 'g', 6); }

}  // namespace

bool IsGasComponent(const QString& AName) {
  for (const char* n : kOwnGasComponents)
    if (AName.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool IsISO15608Group(const QString& AGroup) {
  const QString g = AGroup.trimmed();
  for (const char* n : kOwnISO15608Groups)
    if (g == QLatin1String(n)) return true;
  return false;
}

QString ISO15608GroupList() {
  return QStringLiteral("1 … 11, 21 … 26, 31 … 38, 41 … 48, 51 … 54, 61, 62, 71 … 76 (1.1, 22.4 …)");
}

QString CellRefusal(const QString& ADataName, const QString& AText, const QString& AColumnCaption,
                    const QString& ARowName) {
  const QString text = AText.trimmed();
  if (text.isEmpty()) return QString();
  const QString row = ARowName.isEmpty() ? OwnText("xlT_OwnCellNewEntry", "new entry") : ARowName;
  if (IsGasComponent(ADataName)) {
    if (IsRestWord(text)) return QString();
    QString why = EditNumberRefusal(text, TNumberForm::Single);
    double value = 0;
    if (why.isEmpty() && !ReadPercent(text, value)) why = EditNumberRefusal(QStringLiteral("x"), TNumberForm::Single);
    if (why.isEmpty() && (value < 0 || value > 100))
      why = ReplacePlaceholders(OwnText("xlT_msg_OwnGasPercentRange", "\"%s\" is no percentage from 0 to 100."),
                                {text});
    if (why.isEmpty()) return QString();
    return ReplacePlaceholders(OwnText("xlT_msg_OwnCellRefused", "%s of \"%s\": %s"), {AColumnCaption, row, why});
  }
  if (ADataName.compare(QLatin1String("GR_ISO_15608"), Qt::CaseInsensitive) == 0 && !IsISO15608Group(text)) {
    const QString why = ReplacePlaceholders(
        OwnText("xlT_msg_OwnGroupISO15608", "\"%s\" is none of these groups: %s."), {text, ISO15608GroupList()});
    return ReplacePlaceholders(OwnText("xlT_msg_OwnCellRefused", "%s of \"%s\": %s"), {AColumnCaption, row, why});
  }
  return QString();
}

bool GasComponentSum(const TPluginDataBase& AGas, double& ASum) {
  ASum = 0;
  bool any = false;
  for (const char* n : kOwnGasComponents) {
    const QString text = AGas.FTreeParams.Text(QString::fromLatin1(n)).trimmed();
    if (text.isEmpty()) continue;
    double value = 0;
    if (IsRestWord(text) || !ReadPercent(text, value)) return false;
    ASum += value;
    any = true;
  }
  return any;
}

bool GasSumOk(const TPluginDataBase& AGas) {
  double sum = 0;
  if (!GasComponentSum(AGas, sum)) return true;
  return std::abs(sum - 100.0) <= 0.5;
}

QString GasSumMessage(const TPluginDataBase& AGas, const QString& ARowName) {
  double sum = 0;
  GasComponentSum(AGas, sum);
  const QString row = ARowName.isEmpty() ? OwnText("xlT_OwnCellNewEntry", "new entry") : ARowName;
  return ReplacePlaceholders(
      OwnText("xlT_msg_OwnGasSum", "The components of the gas \"%s\" add up to %s %, not to 100 %."),
      {row, Percent(sum)});
}

QString CopyKey(const QString& AKey, const QStringList& ATaken) {
  if (AKey.trimmed().isEmpty()) return AKey;
  const QString word = OwnText("xlT_OwnCopyWord", "copy");
  QString key = AKey + QStringLiteral(" (") + word + u')';
  for (int i = 2; ATaken.contains(key); ++i)
    key = AKey + QStringLiteral(" (") + word + u' ' + QString::number(i) + u')';
  return key;
}

}  // namespace morv::owncells
