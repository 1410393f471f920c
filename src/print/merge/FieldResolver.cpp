// The answer to one merge field: WPRMailMergeGetText of the merge engine,
// after the field grammar (FieldGrammar.h).
#include <QRegularExpression>

#include "data/catalogue/MatrixUtils.h"
#include "data/node/BaseData.h"
#include "data/node/ValueData.h"
#include "framework/DateUtils.h"
#include "framework/Graphics.h"
#include "lang/Lingua.h"
#include "print/document/PrintImages.h"
#include "print/document/WPUtils.h"
#include "print/merge/MailMerge.h"
#include "print/merge/PrintoutBase.h"
#include "views/AppData.h"
#include "lang/texts/Texte.h"

namespace morv {

namespace {

// A value whose first text is exactly this sign skips MakeText and is handed over as plain text.
const QString kDisableSign = QStringLiteral("\u2666");

// The font size in points at a field: the nearest size set on it or an
// element around it ("wp-fontsize" in hundredths of a point, or a CSS
// "font-size" in points); 7 when none is set.
int baseFontSize(const TParagraph& AField) {
  // Sizes in other units do not match, so "font-size: 12px" is passed over and the search goes on
  // outwards.
  static const QRegularExpression cssSize(QStringLiteral("font-size\\s*:\\s*([0-9]+(?:\\.[0-9]+)?)\\s*pt"));
  for (TParagraph n = AField; n && n.type() == pugi::node_element; n = n.parent()) {
    // Sizes set on the body or above it do not count; the default applies instead.
    if (NodeName(n) == QLatin1String("body")) break;
    int hundredths = 0;
    if (ReadWPAttr(n, WPAT_CharFontSize, hundredths)) {
      // Whole points only: 950 hundredths give 9. On one element this attribute wins over the CSS
      // style, and a size below one point falls back to 7.
      const int pt = hundredths / 100;
      return pt < 1 ? 7 : pt;
    }
    const QString style = AttrS(n, "style");
    if (!style.isEmpty()) {
      const QRegularExpressionMatch m = cssSize.match(style);
      if (m.hasMatch()) {
        const int pt = static_cast<int>(m.captured(1).toDouble());
        return pt < 1 ? 7 : pt;
      }
    }
  }
  return 7;
}

// A missing node and a missing value both read as empty text; valueBool likewise reads them as
// false.
QString valueText(const TBaseData* ANode, const char* AName) {
  const TValueData* v = ANode ? ANode->ValueD(QString::fromLatin1(AName)) : nullptr;
  return v ? v->GetValue() : QString();
}

bool valueBool(const TBaseData* ANode, const char* AName) {
  const TValueData* v = ANode ? ANode->ValueD(QString::fromLatin1(AName)) : nullptr;
  return v && v->GetAsBoolean();
}

// Adds just the bracket that is missing at either end, so "(x)" stays as it is and "x)" becomes
// "(x)".
void bracket(QString& AText) {
  if (!AText.startsWith(QLatin1Char('('))) AText.prepend(QLatin1Char('('));
  if (!AText.endsWith(QLatin1Char(')'))) AText.append(QLatin1Char(')'));
}

// Steps over siblings that are not blocks; null when no block comes before.
TParagraph fieldPrevBlockSibling(const TParagraph& APar) {
  for (TParagraph s = APar.previous_sibling(); s; s = s.previous_sibling())
    if (mwpIsBlock(s)) return s;
  return {};
}

}  // namespace

// Fills AContents for one field. Pictures, head texts, the additional page and a field filtered
// out by its norm return early; the others collect either plain or html text, which step 7
// decorates with the option tokens. Paragraph changes are queued in FPrintTasks instead of being
// made here.
void TMorvWPRPrintoutBase::WPRMailMergeGetText(const QString& AFieldName, TMergeInsertContents& AContents) {
  // 1. prepare; 2., 3. text options and options
  const TFieldInfo info = ExtractTextInfo(AFieldName);
  TBaseData* data = FPrintData.FData;
  AContents.Clear();
  // Set before any early return, so those paths remove the field as well. Step 7 takes it back
  // when nothing was found.
  AContents.Options |= mmDeleteThisField;
  const int fontSize = baseFontSize(AContents.Field);
  const TParagraph par = AContents.Paragraph;
  // Queued ahead of the norm filter, so the paragraph is kept with the next even if the field
  // itself does not print for this norm.
  if (info.Has(ftKeepNext) && FPrintTasks && par) FPrintTasks->AddTask(par, QLatin1String(PRINTTASK_KEEP_WITH_NEXT));
  // 4. the disable sign and the unit of captions come with the info

  // 5. norm filter: the field disappears with no text
  if (!info.PrintsFor(FPrintData.GetWorldNorm())) {
    // The return below skips the value branch, which queues this task otherwise.
    if (info.Has(ftDelIfEmpty) && FPrintTasks && par)
      FPrintTasks->AddTask(par, QLatin1String(PRINTTASK_DELETE_PAR_IF_EMPTY));
    return;
  }

  // 6. dispatch
  bool found = false;
  QString plain;
  QString html;
  QString rest;
  const TFieldKind kind = FieldKindOf(info.Name, rest);
  switch (kind) {
    case TFieldKind::Unit:
      // The unit is raw text and has to be encoded before it goes out as HTML. Without a matrix
      // item the text stays empty, yet the field counts as found and disappears.
      if (FPrintData.FMatrixItem)
        html = HTMLEncode(TMatrixUtils::GetUnitFromPrintField(data, rest, FPrintData.FMatrixItem, QStringLiteral("E")));
      found = true;
      break;
    case TFieldKind::Caption: {
      TMorvLangTexte texte = TMatrixUtils::GetCaptionFromPrintField(rest, FPrintData.GetWorldNorm(),
                                                                    FPrintData.FMatrixItem, data, info.Variante);
      // Has to happen before MakeText, which receives the finished caption together with the unit
      // option.
      if (info.CapMitEinheit && texte.Einheit.isEmpty()) {
        // a caption found through the data node comes without the entry's unit
        TMatrixItem* entry = FPrintData.FMatrixItem;
        if (!entry && data) entry = TMatrixUtils::GetWorkMaItemA(data->MaItem());
        texte.Einheit = TMatrixUtils::GetUnitFromPrintField(data, rest, entry, FPrintData.GetWorldNorm());
      }
      html = TPrintTextUtils::MakeText(texte, info.TextOptions, fontSize);
      // An unknown caption leaves found false, so its field stays in the document.
      found = texte.FoundText;
      break;
    }
    case TFieldKind::Value: {
      TMorvLangTexte texte;
      if (data) {
        found = TMatrixUtils::GetValueTextFromPrintField(data, rest, FPrintData.FDisableSign, texte,
                                                         !info.ValMitEinheit);
        if (texte.Text1 == kDisableSign)
          plain = texte.Text1;
        else
          html = TPrintTextUtils::MakeText(texte, info.TextOptions, fontSize);
      }
      if (FPrintTasks && par) {
        // Without data the name keeps its "Va" prefix, so neither the pass names nor "Remark" can
        // match below.
        const QString name = data ? rest : info.Name;
        if ((name.compare(QLatin1String("PassCurrent"), Qt::CaseInsensitive) == 0 ||
             name.compare(QLatin1String("PassOscillation"), Qt::CaseInsensitive) == 0) &&
            texte.Text1.contains(QLatin1Char('\t')))
          FPrintTasks->AddTask(par, QLatin1String(PRINTTASK_SETRIGHTTAB), QStringLiteral("2"));
        // A prefix test, so "Remark2" is aligned left too.
        if (name.startsWith(QLatin1String("Remark"), Qt::CaseInsensitive))
          FPrintTasks->AddTask(par, QLatin1String(PRINTTASK_SET_TEXT_ALIGN), QStringLiteral("Left"));
        if (info.Has(ftDelIfEmpty)) FPrintTasks->AddTask(par, QLatin1String(PRINTTASK_DELETE_PAR_IF_EMPTY));
      }
      break;
    }
    case TFieldKind::Picture:
      // The picture is that of the named child; "Pic" further down uses the data node itself.
      // Without data the field is removed and nothing takes its place.
      if (data) AContents.Object = TPrintImageUtils::PictureBytes(data->DataD(rest), false);
      return;
    default:
      break;
  }

  // The callback comes before the built-in kinds, so it can take over names such as "headDate".
  // Its text goes out as HTML without encoding, so it has to deliver markup.
  if (kind != TFieldKind::Unit && kind != TFieldKind::Caption && kind != TFieldKind::Value) {
    bool handled = false;
    if (FMergeCallBack) {
      QString text;
      FMergeCallBack(info.Name, handled, text);
      if (handled) {
        html = text;
        // Handled with an empty text still counts as found: the field vanishes.
        found = true;
      }
    }
    if (!handled) {
      switch (kind) {
        case TFieldKind::DataPicture:
          AContents.Object = TPrintImageUtils::PictureBytes(data, true);
          return;
        case TFieldKind::AdditionalPage:
          if (data && data->XMLName() == QLatin1String("AdditionalPage") && valueBool(data, "PrintPage")) {
            const bool newPage = valueBool(data, "NewPage");
            // Text that continues on the same page is set off by one empty paragraph, unless the
            // block before is already empty or there is none.
            if (!newPage && par) {
              const TParagraph before = fieldPrevBlockSibling(par);
              if (before && !ParIsEmpty(before)) before.parent().insert_child_after("p", before);
            }
            // the rich text goes in as it is stored: every character survives
            AContents.Rtf = valueText(data, "Text");
            AContents.Options |= mmMergeAsRTF;
            if (par) SetNewPage(par, newPage);
          } else {
            // Assigned, not added: an additional page that is not printed also takes its paragraph
            // along if that ends up empty.
            AContents.Options = mmDeleteEmptyParagraph | mmDeleteThisField;
          }
          return;
        case TFieldKind::PrintText:
          html = TPrintTextUtils::MakeText(Lingua().PrintCaptionTexte(QStringLiteral("Print"), info.Name),
                                           info.TextOptions, fontSize);
          found = true;
          break;
        case TFieldKind::Head:
          // Head texts go straight into Text and return, so brackets, breaks and the other tokens
          // of step 7 do not act on them. An unknown name such as "headX" removes the field
          // without text.
          AContents.Options |= mmDeleteThisField;
          if (rest == QLatin1String("Date"))
            AContents.Text = PrintDateText(Today(), Lingua().GetPrintLangID1());
          else if (rest == QLatin1String("Page"))
            AContents.Text = Lingua().Text(QStringLiteral("Print"), QStringLiteral("prPage"));
          else if (rest == QLatin1String("PageOf"))
            AContents.Text = Lingua().Text(QStringLiteral("Print"), QStringLiteral("prPageOf"));
          else if (rest == QLatin1String("Logo"))
            InsertLogoOrText(AContents);
          return;
        default:
          // An empty name leaves html empty but found true. For "@MBR@ASME" under ASME, step 7
          // then puts in the break and removes the field.
          if (!info.Name.isEmpty())
            html = TPrintTextUtils::MakeText(Lingua().PrintCaptionTexte(QStringLiteral("New"), info.Name),
                                             info.TextOptions, fontSize);
          found = true;
          break;
      }
    }
  }

  // 7. hand the text over
  if (!plain.isEmpty()) {
    // Brackets come before the space; the other way round the blank would end up inside them.
    if (info.Has(ftBrackets)) bracket(plain);
    if (info.Has(ftSpace)) plain.prepend(QLatin1Char(' '));
    AContents.Text = plain;
  } else if (!html.isEmpty()) {
    // HTML treats a raw tab as collapsible white space; the character reference keeps it as a
    // character of its own. The non-breaking space below protects the leading blank in the same
    // way.
    html.replace(QLatin1Char('\t'), QLatin1String("&#9;"));
    if (info.Has(ftBrackets)) bracket(html);
    if (info.Has(ftSpace)) html.prepend(QLatin1String("&#160;"));
    // The order fixes the result: "12" with BT, SP, ":" and BR becomes "&#160;(12):<br/>". BR and
    // MBR together give two breaks.
    if (info.Has(ftColon)) html.append(QLatin1Char(':'));
    if (info.Has(ftNewLine)) html.append(QLatin1String("<br/>"));
    if (info.Has(ftMustNewLine)) html.append(QLatin1String("<br/>"));
    AContents.Html = html;
    AContents.Options |= mmMergeAsHTML;
  } else {
    // An empty text gets no brackets, space or colon, so no stray "()" is printed; the
    // unconditional break is all that remains.
    if (info.Has(ftMustNewLine)) AContents.Html = QStringLiteral("<br/>");
    AContents.Options |= mmMergeAsHTML;
  }
  if (found)
    AContents.Options |= mmDeleteThisField;
  else
    AContents.Options &= ~static_cast<unsigned>(mmDeleteThisField);
}

// Without a printer object the text is Text123 or, if that is blank, the company name. Otherwise
// LogoOrText decides, and the object size is set just for a picture, leaving it unchanged for
// text.
void TMorvWPRPrintoutBase::InsertLogoOrText(TMergeInsertContents& AContents) {
  AContents.Text.clear();
  if (!FWPR) {
    AContents.Text = AppData().Options.Text123().trimmed().isEmpty() ? AppData().Options.CompanyName.trimmed()
                                                                     : AppData().Options.Text123();
    return;
  }
  const TLogoOrText logo = LogoOrText(*FWPR);
  AContents.Text = logo.Text;
  AContents.ObjectId = logo.PictureId;
  if (!logo.PictureId.isEmpty()) AContents.ObjectSizeTw = logo.SizeTw;
}

}  // namespace morv
