#include "views/Look.h"

#include <QLabel>

#include "controls/Button.h"
#include "controls/CaptionBar.h"
#include "controls/Colors.h"
#include "controls/Panel.h"
#include "views/Colors.h"

namespace morv {

void TMorvLook::InitmyButtonLook(TmyButton* B, TMorvLookType AType) {
  if (!B) return;
  const QColor hover = FromBGR(0xCAB9AD);
  B->SetColorHover(hover);
  B->SetColorClick(hover);
  B->SetColorFontClick(clWhite());
  if (AType == ltHome) B->SetColorFont(clWhite());
}

void TMorvLook::InitmyButtonLookRange(const QList<TmyButton*>& AButtons, TMorvLookType AType) {
  for (TmyButton* b : AButtons) InitmyButtonLook(b, AType);
}

void TMorvControlConfigurator::ConfigWorldNormCapBar(TmyCaptionBar* ACapBar, const QString& AWorldZone) {
  if (!ACapBar) return;
  ACapBar->SetLeftEdge(20);
  ACapBar->SetRightEdge(20);
  ACapBar->SetBorderWidth(2);
  // room around each norm name, so that the register line does not touch it
  ACapBar->SetCaptionMargins(QMargins(8, 3, 8, 3));
  ACapBar->SetCaptionAlignement(Qt::AlignHCenter);
  ACapBar->SetColorHot(clNone());
  ACapBar->SetColorSel(clNone());
  ACapBar->ClearItems();
  struct Row {
    const char* Caption;
    const char* Tag;
    TMorvColorKind Kind;
  };
  static const Row rows[] = {{"ISO", "E", ckISO}, {"ASME", "A", ckASME}, {"AWS", "W", ckAWS},
                             {"Other", "X", ckWorldNorm_Other}};
  for (const Row& r : rows) {
    if (r.Kind == ckWorldNorm_Other && AWorldZone != QLatin1String("W")) continue;
    TmyCaptionBarItem* item = ACapBar->AddBarItem(QLatin1String(r.Caption));
    item->SetsTag(QLatin1String(r.Tag));
    item->SetColor(MorvColors().GetColor(r.Kind));
  }
  ACapBar->SetFocusedItem(ACapBar->Items(0));
}

void TMorvGUIUtils::ColorizingLabels(QWidget* ACtrl) {
  if (!ACtrl) return;
  for (QLabel* l : ACtrl->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, FromBGR(0x555555));
    l->setPalette(pal);
  }
}

void TMorvGUIUtils::InitPanles(const QList<TPanel*>& ACtrls) {
  for (TPanel* p : ACtrls) {
    if (!p) continue;
    p->SetShowCaption(false);
    p->SetBevelOuter(bvNone);
  }
}

}  // namespace morv
