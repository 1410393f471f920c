#include "lang/texts/MatrixTexte.h"

#include <memory>

#include "data/Hooks.h"
#include "data/catalogue/Matrix.h"
#include "data/catalogue/MatrixRules.h"
#include "data/catalogue/MatrixUtils.h"
#include "data/node/BaseData.h"
#include "data/node/DataUtils.h"
#include "data/node/ValueData.h"
#include "framework/WorldNorm.h"
#include "lang/Lingua.h"
#include "lang/texts/Texte.h"

namespace morv {

namespace {

const QString kNew = QStringLiteral("New");
const QString kMatrix = QStringLiteral("Matrix");
const QString kAllText = QStringLiteral("AllText");
const QString kENTree = QStringLiteral("EN-Tree");
const QString kASMETree = QStringLiteral("ASME-Tree");

// The translator answers a missing text with the empty text or "*".
bool isMissing(const QString& AText) { return AText.isEmpty() || AText == u"*"; }

// The translation of an identifier in the GUI language; empty when missing.
QString Translate(const QString& ASection, const QString& AIdent) {
  const QString text = Lingua().Text(ASection, AIdent);
  return isMissing(text) ? QString() : text;
}

bool startsWithXlt(const QString& AIdent) { return AIdent.startsWith(QStringLiteral("xlt_"), Qt::CaseInsensitive); }

// "xlT_..." -> "xlH_...": the hint identifier of a caption.
QString HintIdent(const QString& AIdent) { return QStringLiteral("xlH_") + AIdent.mid(4); }

// The value a "{name}" caption names, found around the node.
const TValueData* ReferencedValue(const TMatrixItem* AMatrixItem, const TBaseData* AData, bool& AIsReference) {
  QString name;
  AIsReference = AMatrixItem && AMatrixItem->isLookUpValue(name);
  if (!AIsReference || !AData) return nullptr;
  return TMorvDataUtils::FindValueAround(AData, name);
}

class TLangMatrixTexts : public IMatrixTexts {
 public:
  TMorvLangTexte PrintTextN(const TMatrixItem* AMatrixItem, const QString& AWorldNorm, const TBaseData* AData,
                            const QString& ATextVariante) const override {
    return TMatrixTexte::PrintTextN(AMatrixItem, AWorldNorm, AData, ATextVariante);
  }
  bool GetLookupText(const TMatrixItem* AMatrixItem, const TBaseData* AData,
                     TMorvLangTexte& ATexte) const override {
    return TMatrixTexte::GetLookupText(AMatrixItem, AData, ATexte);
  }
  TMorvLangTexte PrintTexte(const TBaseData* AData, bool AValueOnly) const override {
    return TMorvTexte::PrintTexte(AData, AValueOnly);
  }
};

}  // namespace

QString TMatrixTexte::TreeText(const TMatrixItem* AMatrixItem, const QString& AWorldNorm, bool isHint) {
  if (!AMatrixItem) return QString();
  if (TWorldNormHelper::isUSS(AWorldNorm)) {
    const QString& asme = AMatrixItem->SRef(kASMETree);
    if (!asme.isEmpty()) {
      const QString text = Translate(kNew, asme);
      return text.isEmpty() ? asme : text;
    }
  }
  const QString& variant = AMatrixItem->SRef(QStringLiteral("Text"));
  const QString ident =
      variant.isEmpty() ? AMatrixItem->S(kENTree) : AMatrixItem->S(TMorvMatrixValue::GetTextField(variant));
  QString text;
  if (!AMatrixItem->TextLookupCode().isEmpty()) {
    text = Lingua().GuiDataText(kNew, AMatrixItem->TextLookupCode(), ident, QStringLiteral("E"));
    if (isMissing(text)) text.clear();
  } else if (startsWithXlt(ident)) {
    if (isHint) text = Translate(kNew, HintIdent(ident));
    if (text.isEmpty()) text = Translate(kNew, ident);
  } else {
    text = Translate(kMatrix, ident);
    if (text.isEmpty()) text = Translate(kNew, ident);
  }
  return text.isEmpty() ? ident : text;
}

QString TMatrixTexte::TreeTextN(const TMatrixItem* AMatrixItem, const QString& EA, bool isHint) {
  Q_UNUSED(isHint);
  if (!AMatrixItem) return QString();
  const QString ident = AMatrixItem->S(EA == u"A" ? kASMETree : kENTree);
  const QString text = Translate(kNew, ident);
  return text.isEmpty() ? ident : text;
}

QString TMatrixTexte::CaptionText(const TMatrixItem* AMatrixItem, const TBaseData* AParentData, bool isHint,
                                  const QString& AWorldNorm) {
  if (!AMatrixItem) return QString();
  QString caption = TreeText(AMatrixItem, AWorldNorm, isHint);
  if (AMatrixItem->HasS(kAllText)) {
    QString ident = AParentData ? TMorvMatrixValue::GetItemValue(AParentData, AMatrixItem, kAllText)
                                : TMorvMatrixValue::GetItemValue(AWorldNorm, AMatrixItem, kAllText);
    if (AParentData && isHint && startsWithXlt(ident)) ident = HintIdent(ident);
    const QString text = Translate(kNew, ident);
    caption = text.isEmpty() ? ident : text;
  }
  bool isReference = false;
  if (AParentData) {
    const TValueData* value = ReferencedValue(AMatrixItem, AParentData, isReference);
    if (value) caption = TMorvTexte::TreeText(value, false, false, QStringLiteral("Self"));
    // a caption whose value is missing stays as it stands
    if (isReference && !value) return caption;
  }
  caption.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
  return caption;
}

QString TMatrixTexte::CaptionText(const TBaseData* AData, const QString& AWorldNorm, bool isHint) {
  return AData ? CaptionText(AData->MaItem(), AData, isHint, AWorldNorm) : QString();
}

TMorvLangTexte TMatrixTexte::PrintTextN(const TMatrixItem* AMatrixItem, const QString& AWorldNorm,
                                        const TBaseData* AData, const QString& ATextVariante) {
  if (!AMatrixItem) return {};
  QString section = kNew;
  QString ident;
  if (AMatrixItem->HasS(kAllText)) {
    ident = AData ? TMorvMatrixValue::GetItemValue(AData, AMatrixItem, kAllText, ATextVariante)
                  : TMorvMatrixValue::GetItemValue(AWorldNorm, AMatrixItem, kAllText, ATextVariante);
  } else if (!ATextVariante.isEmpty()) {
    ident = ATextVariante == u"1" ? AMatrixItem->S(kENTree)
                                  : AMatrixItem->S(TMorvMatrixValue::GetTextField(ATextVariante));
    if (ident.startsWith(u'N')) section = kMatrix;
  } else if (AWorldNorm == u"A") {
    ident = AMatrixItem->S(QStringLiteral("ASME-Print"));
    if (ident.isEmpty()) ident = AMatrixItem->S(kASMETree);
  }
  if (ident.isEmpty()) {
    ident = AMatrixItem->S(QStringLiteral("EN-Print"));
    if (ident.isEmpty()) {
      ident = AMatrixItem->S(kENTree);
      if (ident.startsWith(u'N')) section = kMatrix;
    }
    if (ident.isEmpty()) ident = AMatrixItem->S(kAllText);
  }
  if (!AMatrixItem->TextLookupCode().isEmpty())
    return Lingua().PrintDataTexte(kNew, AMatrixItem->TextLookupCode(), ident, QString());
  return Lingua().PrintCaptionTexte(section, ident, {}, AWorldNorm);
}

bool TMatrixTexte::GetLookupText(const TMatrixItem* AMatrixItem, const TBaseData* AData, TMorvLangTexte& ATexte) {
  bool isReference = false;
  const TValueData* value = ReferencedValue(AMatrixItem, AData, isReference);
  if (!value) return false;
  ATexte = TMorvTexte::PrintTexte(value);
  return true;
}

void InstallMatrixTexts() { DataHooks().MatrixTexts = std::make_shared<TLangMatrixTexts>(); }

}  // namespace morv
