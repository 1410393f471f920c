#include "shell/EmptyPage.h"

#include <QLabel>
#include <QVBoxLayout>

#include "controls/Dpi.h"
#include "lang/Lingua.h"

namespace morv {

TffEmptyPage::TffEmptyPage(QWidget* AParent) : TffBaseMain(AParent) {
  setObjectName(QStringLiteral("ffEmptyPage"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  auto* layout = new QVBoxLayout(this);
  const int m = ScaleDPI(this, 24);
  layout->setContentsMargins(m, m, m, m);
  layout->setSpacing(ScaleDPI(this, 8));
  FCaption = new QLabel(this);
  FCaption->setObjectName(QStringLiteral("Caption"));
  QFont big = FCaption->font();
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  FCaption->setFont(big);
  FCaption->setWordWrap(true);
  FNote = new QLabel(this);
  FNote->setObjectName(QStringLiteral("Note"));
  FNote->setWordWrap(true);
  QPalette grey = FNote->palette();
  grey.setColor(QPalette::WindowText, QColor(0x60, 0x60, 0x60));
  FNote->setPalette(grey);
  layout->addWidget(FCaption);
  layout->addWidget(FNote);
  layout->addStretch(1);
  InitLang();
}

void TffEmptyPage::SetCaption(const QString& ACaption) { FCaption->setText(ACaption); }
QString TffEmptyPage::Caption() const { return FCaption->text(); }
QString TffEmptyPage::Note() const { return FNote->text(); }

void TffEmptyPage::InitLang() {
  TffBaseMain::InitLang();
  QString note = Lingua().TextN(QStringLiteral("xlT_PageNotAvailable"));
  if (note.isEmpty()) note = QStringLiteral("This area is not available in this version yet.");
  FNote->setText(note);
}

}  // namespace morv
