#include "catalogues/GasHelpers.h"

#include <QStringList>

#include "data/node/BaseData.h"
#include "data/node/DataUtils.h"
#include "data/node/ValueData.h"

namespace morv {

namespace {
QString FieldText(const TBaseData* AData, const QString& AName) {
  const TValueData* v = AData ? AData->ValueD(AName) : nullptr;
  return v ? v->GetS() : QString();
}
}  // namespace

void TGasDataUtils::ClearGas(TBaseData* AGas) {
  if (!AGas) return;
  for (const char16_t* name : {u"Group", u"Descr", u"Manuf", u"Marke"})
    if (TValueData* v = AGas->ValueD(QString::fromUtf16(name))) v->SetValue(QString());
}

QString TGasDataUtils::GasText(const TBaseData* AGas) {
  QString text = FieldText(AGas, QStringLiteral("Descr"));
  if (text.isEmpty()) return text;
  QStringList extra;
  for (const QString& part : {FieldText(AGas, QStringLiteral("Marke")), FieldText(AGas, QStringLiteral("Manuf"))})
    if (!part.isEmpty()) extra << part;
  if (!extra.isEmpty()) text += QStringLiteral(" (") + extra.join(QStringLiteral(", ")) + u')';
  return text;
}

QChar TGasDataUtils::Kind(const TBaseData* AGas) {
  if (!AGas) return QChar();
  const QString name = AGas->GetXMLName();
  if (name == u"SGas") return u'S';
  if (name == u"FGas") return u'F';
  if (name == u"PGas") return u'P';
  if (name == u"TGas") return u'T';
  return QChar();
}

TBaseData* TGasDataUtils::Lage(const TBaseData* AGas) {
  return TMorvDataUtils::GetParent(AGas, QStringLiteral("Lage"));
}

}  // namespace morv
