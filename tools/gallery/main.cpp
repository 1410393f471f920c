// The gallery of the general controls: panels, caption bars, splitters,
// buttons, switches, labels, links and effects on one window.

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTimer>

#include "controls/AngleLabel.h"
#include "controls/Button.h"
#include "controls/ButtonLine.h"
#include "controls/CaptionBar.h"
#include "controls/Colors.h"
#include "controls/GradientPanel.h"
#include "controls/HeaderPanel.h"
#include "controls/LinkLabels.h"
#include "controls/MyPanel.h"
#include "controls/PanelStyler.h"
#include "controls/RichEditURL.h"
#include "controls/ShadowBox.h"
#include "controls/Splitter.h"
#include "controls/ToggleSwitch.h"
#include "controls/TransparentButton.h"

using namespace morv;

namespace {

// Simple drawn icons: a coloured shape per index.
QPixmap Icon(int Size, int Kind, bool Grey = false) {
  QPixmap pm(Size, Size);
  // A new pixmap has undefined content, so it is cleared before drawing; the area around the shape
  // stays transparent.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor colors[] = {QColor(30, 120, 200), QColor(40, 160, 70), QColor(220, 120, 20),
                           QColor(200, 40, 40), QColor(120, 60, 170)};
  // The remainder keeps a large Kind inside the table, so Kind 5 looks like Kind 0. Kind must not
  // be negative, as the remainder would be too.
  QColor c = colors[Kind % 5];
  // Grey changes the colour and keeps the shape, so an index means the same picture in the
  // coloured and the grey list.
  if (Grey) c = QColor(160, 160, 160);
  p.setPen(QPen(c.darker(140), 1));
  p.setBrush(c);
  // The inset keeps the one-pixel outline inside the pixmap. At size 16 the shape runs from 1.5 to
  // 14.5 and is centred on 8.
  const QRectF r(1.5, 1.5, Size - 3, Size - 3);
  switch (Kind % 5) {
    case 0:
      p.drawRoundedRect(r, 2, 2);
      break;
    case 1:
      p.drawEllipse(r);
      break;
    case 2: {
      const QPointF tri[] = {{r.center().x(), r.top()}, {r.right(), r.bottom()}, {r.left(), r.bottom()}};
      p.drawPolygon(tri, 3);
      break;
    }
    case 3:
      // Two crossed bars make a plus sign. At size 16 the upright one runs from 5.5 to 10.5
      // across, 5 wide and 13 high, and the second has the same measures turned round.
      p.drawRect(r.adjusted(Size / 4.0, 0, -Size / 4.0, 0));
      p.drawRect(r.adjusted(0, Size / 4.0, 0, -Size / 4.0));
      break;
    default: {
      const QPointF dia[] = {{r.center().x(), r.top()},
                             {r.right(), r.center().y()},
                             {r.center().x(), r.bottom()},
                             {r.left(), r.center().y()}};
      p.drawPolygon(dia, 4);
    }
  }
  return pm;
}

// Setting the layout makes the box the parent of the widgets in it, which is why the builders
// below can create theirs without one.
QGroupBox* Group(const QString& Title, QLayout* Layout) {
  auto* g = new QGroupBox(Title);
  g->setLayout(Layout);
  return g;
}

// Makes a widget look hovered without moving the real pointer, by sending it an enter event at its
// point (3, 3). sendEvent delivers at once and does not take the event over, so it can live on the
// stack. The widget should be shown first, because the global position depends on where the window
// stands.
void Hover(QWidget* W) {
  QEnterEvent e(QPointF(3, 3), QPointF(3, 3), W->mapToGlobal(QPointF(3, 3)));
  QApplication::sendEvent(W, &e);
}

// One window that shows each control in several states side by side. The constructor fills the
// shared image lists and sets up the styler, then calls one builder per group; each builder
// returns a finished box for the row layouts. Builders that want a control shown as hovered add it
// to the hovered list, which main works through before a screenshot.
struct Gallery : QWidget {
  // The builders hand out the addresses of these lists and of the styler, so they are members
  // rather than locals of the constructor.
  TmyImageList small{16, 16, this};
  TmyImageList smallGrey{16, 16, this};
  TmyImageList big{32, 32, this};
  TmyPanelStyler ulo{this};
  // Refers to widgets owned by the window. Navigation, Buttons and Labels add to it; without
  // --shot nothing reads it.
  QList<QWidget*> hovered;

  Gallery() {
    setWindowTitle(QStringLiteral("morvane controls"));
    // One picture for each of the five shapes, added in the same order to all three lists. Index 3
    // is the plus sign in each of them.
    for (int i = 0; i < 5; ++i) {
      small.Add(Icon(16, i));
      smallGrey.Add(Icon(16, i, true));
      big.Add(Icon(32, i));
    }
    // Set before Panels runs, so the styler already has its style when the panels receive it.
    ulo.SetStyle(psUloPlan);

    auto* root = new QVBoxLayout(this);
    auto* row1 = new QHBoxLayout;
    auto* row2 = new QHBoxLayout;
    auto* row3 = new QHBoxLayout;
    root->addLayout(row1);
    root->addLayout(row2);
    root->addLayout(row3);

    // The last argument is a stretch factor: spare width in this row is shared 3 to 1 between the
    // two groups.
    row1->addWidget(Panels(), 3);
    row1->addWidget(Navigation(), 1);
    row2->addWidget(CaptionBars(), 3);
    row2->addWidget(Splitters(), 2);
    row3->addWidget(Buttons(), 2);
    row3->addWidget(Labels(), 3);

    auto* line = new TButtonLine;
    line->setFixedHeight(41);
    line->SetDefault(lbOK);
    root->addWidget(line);
    // Whichever button is clicked, the window closes. As it is the last window, Qt by default then
    // ends the event loop and with it the program.
    QObject::connect(line, &TButtonLine::OnButtonClick, this,
                     [this](TLineButton*, TLineButtonKind) { close(); });
    resize(1000, 760);
  }

  QWidget* Panels() {
    auto* lay = new QHBoxLayout;

    auto* header = new THeaderPanel;
    header->SetCaption(QStringLiteral("THeaderPanel"));
    header->SetPanelStyler(&ulo);
    header->SetColor(QColor(250, 250, 245));
    auto* hl = new QLabel(QStringLiteral("client area below\nthe header"), header);
    hl->setGeometry(6, 6, 150, 40);
    // The panel has no Qt layout; the label is its direct child and is placed through SetAlign
    // instead.
    SetAlign(hl, alTop);
    header->setMinimumSize(160, 120);
    lay->addWidget(header);

    auto* caption = new TmyCaptionPanel;
    caption->SetCaption(QStringLiteral("TmyCaptionPanel"));
    caption->SetPanelStyler(&ulo);
    caption->SetColorTo(FromBGR(0xF0E8E0));
    auto* cl = new QLabel(QStringLiteral("  aligned below the strip"), caption);
    cl->resize(150, 24);
    SetAlign(cl, alTop);
    caption->setMinimumSize(160, 120);
    lay->addWidget(caption);

    auto* gradient = new TGradientPanel;
    gradient->SetColor(clWhite());
    gradient->SetColorTo(clSilver());
    gradient->SetCaption(QStringLiteral("TGradientPanel"));
    gradient->SetDrawCaptionNewWay(true);
    gradient->Borders().SetDrawBorder(true);
    gradient->setMinimumSize(150, 120);
    lay->addWidget(gradient);

    auto* plain = new TmyPanel;
    plain->SetCaption(QStringLiteral("TmyPanel"));
    plain->SetBorder(true);
    plain->SetBorderTop(true);
    plain->SetBorderLeft(true);
    plain->SetBorderRight(true);
    plain->SetLine1(40);
    plain->SetLine2(110);
    plain->setMinimumSize(150, 120);
    lay->addWidget(plain);
    return Group(QStringLiteral("Panels"), lay);
  }

  // Places the panel by fixed coordinates rather than by a layout, which leaves room around it for
  // the shadow. The panel ends at 162 both ways, so the holder of 200 by 170 keeps 38 pixels free
  // on the right and 8 at the bottom.
  QWidget* Navigation() {
    auto* holder = new QWidget;
    holder->setMinimumSize(200, 170);
    auto* nav = new TGradientPanel(holder);
    nav->SetColor(FromBGR(0x7A4A1E));
    nav->SetColorTo(FromBGR(0xB0803F));
    nav->setGeometry(12, 12, 150, 150);
    SetFontColor(nav, clWhite());
    const char* names[] = {"Home", "WPS", "Welders", "Options"};
    for (int i = 0; i < 4; ++i) {
      auto* b = new TmyTransparentButton(nav);
      // A step of 36 with a height of 32 leaves 4 pixels between buttons. The last one ends at 4 +
      // 3 * 36 + 32 = 144, within the panel's 150.
      b->setGeometry(4, 4 + i * 36, 142, 32);
      b->SetImageList(&small);
      b->SetImageIndex(i);
      b->SetCaption(QString::fromLatin1(names[i]));
      b->SetCaptionPosition(cpCenter);
      // Each button shows another state: the first is plain, then checked, hovered and disabled.
      if (i == 1) b->SetChecked(true);
      if (i == 2) hovered << b;
      if (i == 3) b->setEnabled(false);
    }
    // A child of the holder and not of the panel, because a child widget is clipped to its parent
    // and could not paint outside the panel.
    auto* shadow = new TmyShadowBox(holder);
    shadow->SetControl(nav);
    return WrapGroup(QStringLiteral("Transparent buttons, shadow"), holder);
  }

  // For a group with a single widget: supplies the layout that Group expects.
  static QWidget* WrapGroup(const QString& Title, QWidget* W) {
    auto* l = new QVBoxLayout;
    l->addWidget(W);
    return Group(Title, l);
  }

  QWidget* CaptionBars() {
    auto* lay = new QVBoxLayout;
    auto* menu = new TmyCaptionBar;
    menu->setFixedHeight(24);
    menu->SetDrawOption(coDrawAsMenu);
    menu->SetIndent(8);
    for (const char* s : {"Head data", "Base metals", "Joint", "Passes", "Heat treatment"})
      menu->AddBarItem(QString::fromLatin1(s));
    // Items counts from 0 in the order of adding, so this focuses "Base metals" and the next line
    // disables "Passes".
    menu->Items(1)->SetFocused(true);
    menu->Items(3)->SetEnabled(false);
    lay->addWidget(menu);

    auto* reg = new TmyCaptionBar;
    reg->setFixedHeight(26);
    reg->SetDrawOption(coDrawAsRegisterLight);
    reg->SetCaptionWidth(0);
    reg->SetLeftEdge(6);
    reg->SetRightEdge(6);
    reg->SetCaptionAlignement(Qt::AlignHCenter);
    reg->SetColorSel(clNone());
    reg->SetBorderWidth(2);
    for (const char* s : {"ISO", "ASME", "AWS", "Other"}) reg->AddBarItem(QString::fromLatin1(s));
    // Only the first item gets a colour of its own; it is also the focused one.
    reg->Items(0)->SetColor(FromBGR(0x996633));
    reg->Items(0)->SetFocused(true);
    lay->addWidget(reg);

    auto* images = new TmyCaptionBar;
    images->setFixedHeight(24);
    images->SetImageList(&small);
    images->SetDrawOption(coDrawAsMenu);
    images->SetColorHot(clBlue());
    for (int i = 0; i < 4; ++i) {
      auto* it = images->AddBarItem(QStringLiteral("Item %1").arg(i + 1));
      it->SetImageIndex(i);
    }
    images->Items(2)->SetFocused(true);
    lay->addWidget(images);

    auto* sw = new QHBoxLayout;
    auto* off = new TzeqToggleSwitch;
    off->SetCaptionOnOff(QStringLiteral("Imperial units"));
    auto* on = new TzeqToggleSwitch;
    on->SetCaptionOnOff(QStringLiteral("Show alarms"));
    on->SetState(tssOn);
    sw->addWidget(off);
    sw->addWidget(on);
    sw->addStretch();
    lay->addLayout(sw);
    lay->addStretch();
    return Group(QStringLiteral("Caption bars, toggle switches"), lay);
  }

  QWidget* Splitters() {
    auto* outer = new TmySplitter(Qt::Horizontal);
    auto* left = new TmyPanel;
    left->SetCaption(QStringLiteral("left"));
    auto* inner = new TmySplitter(Qt::Vertical);
    auto* top = new TmyPanel;
    top->SetCaption(QStringLiteral("top"));
    auto* bottom = new TmyPanel;
    bottom->SetCaption(QStringLiteral("bottom"));
    inner->addWidget(top);
    inner->addWidget(bottom);
    outer->addWidget(left);
    outer->addWidget(inner);
    outer->setMinimumHeight(130);
    // The sizes go to the children by position, so they are set after the panels have been added.
    // The second value belongs to the inner splitter as a whole.
    outer->setSizes({150, 150});
    inner->setSizes({60, 60});
    return WrapGroup(QStringLiteral("TmySplitter"), outer);
  }

  QWidget* Buttons() {
    auto* lay = new QVBoxLayout;
    auto* strip = new QHBoxLayout;
    strip->setSpacing(2);
    // Gives each button of the strip both image lists, so the callers only choose an index. It
    // returns the button so that creating and configuring stay together, and it is used only while
    // this function runs, which makes the reference capture valid.
    auto add = [&](TmyButton* b) {
      b->SetImageList(&small);
      b->SetDisabledImages(&smallGrey);
      strip->addWidget(b);
      return b;
    };
    auto* save = new QAction(QStringLiteral("Save"), this);
    // The image index is put on the action, and b1 gets none of its own.
    SetActionImageIndex(save, 0);
    auto* b1 = add(new TmyButton);
    b1->SetAction(save);
    auto* b2 = add(new TmyButton);
    b2->SetImageIndex(1);
    b2->SetChecked(true);
    auto* b3 = add(new TmyButton);
    b3->SetImageIndex(2);
    hovered << b3;
    auto* b4 = add(new TmyButton);
    b4->SetImageIndex(3);
    // The grey list was filled in the same order as the coloured one, so index 3 is a plus sign
    // there too.
    b4->setEnabled(false);
    auto* b5 = add(new TmyButton);
    b5->SetImageIndex(4);
    b5->setFixedWidth(45);
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("Copy"));
    b5->SetPopupMenu(menu);
    auto* b6 = add(new TmyButton);
    b6->SetImageIndex(0);
    // At 7 pixels the shape is 4 wide and each bar 4 - 2 * 1.75 = 0.5, so the one-pixel outline
    // makes up most of the glyph.
    b6->SetMessageGlyph(Icon(7, 3));
    strip->addStretch();
    lay->addLayout(strip);

    auto* strip2 = new QHBoxLayout;
    auto* c1 = new TmyButton;
    // The larger list replaces the 16-pixel one here, and the fixed height of 60 leaves room for
    // the caption below the 32-pixel image.
    c1->SetImageList(&big);
    c1->SetImageIndex(1);
    c1->SetCaption(QStringLiteral("Print"));
    c1->SetCaptionPosition(cpBottom);
    c1->setFixedSize(70, 60);
    strip2->addWidget(c1);
    auto* c2 = new TmyButton;
    c2->SetCaption(QStringLiteral("Gradient"));
    c2->SetCaptionPosition(cpCenter);
    c2->SetTransparent(false);
    c2->SetColor(clWhite());
    c2->SetColorTo(FromBGR(0xE0C8B0));
    c2->setFixedSize(90, 28);
    strip2->addWidget(c2);
    auto* c3 = new TmyButton;
    c3->SetCaption(QStringLiteral("Hovered"));
    c3->SetCaptionPosition(cpCenter);
    c3->SetColorFontClick(clNavy());
    c3->setFixedSize(90, 28);
    hovered << c3;
    strip2->addWidget(c3);
    strip2->addStretch();
    lay->addLayout(strip2);
    lay->addStretch();
    return Group(QStringLiteral("TmyButton"), lay);
  }

  QWidget* Labels() {
    auto* lay = new QHBoxLayout;
    auto* angle = new TAngleLabel;
    angle->setText(QStringLiteral("Angle 90°"));
    angle->SetAngle(90);
    angle->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // Narrow and tall, since text turned by 90 degrees needs its length in height.
    angle->setFixedSize(30, 120);
    lay->addWidget(angle);
    auto* angle2 = new TAngleLabel;
    angle2->setText(QStringLiteral("Raised at 30°"));
    angle2->SetAngle(30);
    angle2->SetShadowColor(clSilver());
    // font() gives read-only access, so a copy is changed and set again.
    QFont f = angle2->font();
    f.setPointSize(12);
    angle2->setFont(f);
    angle2->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    angle2->setFixedSize(130, 120);
    lay->addWidget(angle2);

    auto* links = new QVBoxLayout;
    auto* l1 = new TLinkText;
    l1->setText(QStringLiteral("TLinkText (active)"));
    l1->SetActive(true);
    // Starts from the label's current font and changes only colour and underline, so hovering
    // keeps family and size. The second link takes the same font.
    TFontSpec hot = TFontSpec::Of(l1);
    hot.Color = clBlue();
    hot.Font.setUnderline(true);
    l1->SetFontHot(hot);
    l1->SetLinkAddress(QStringLiteral("https://example.org"));
    links->addWidget(l1);
    auto* l1b = new TLinkText;
    l1b->setText(QStringLiteral("TLinkText, hovered"));
    l1b->SetFontHot(hot);
    // This link is not set active, so next to the one above it the picture shows the hot font and
    // the active state separately.
    hovered << l1b;
    links->addWidget(l1b);
    auto* l2 = new TLinkText2;
    l2->setText(QStringLiteral("TLinkText2: support@example.org"));
    l2->SetURL(QStringLiteral("mailto:support@example.org"));
    l2->SetHoverUnderline(true);
    hovered << l2;
    links->addWidget(l2);
    auto* img = new TLinkImage;
    img->SetPicture(Icon(32, 4));
    img->setFixedSize(34, 34);
    links->addWidget(img);
    links->addStretch();
    lay->addLayout(links);

    auto* rich = new TRichEditURL;
    // Set as plain text without any link markup; what appears as a link is up to the control.
    rich->setPlainText(
        QStringLiteral("A new version is ready.\nRelease notes: https://example.org/notes\n"
                       "Questions: mailto:support@example.org"));
    rich->setMinimumWidth(200);
    lay->addWidget(rich);
    return Group(QStringLiteral("Labels, links, rich edit"), lay);
  }
};

}  // namespace

bool RunControlPages(int argc, char** argv, int& Result);  // GridPages.cpp
// Unlike its neighbours it takes an existing QApplication and returns the exit code directly, so
// main calls it only after creating the application.
int RunRichTextGallery(QApplication& App, const QStringList& Args);  // RichTextPage.cpp
bool RunViewPages(int argc, char** argv, int& Result);               // DocFolderPage.cpp
bool RunLookupPage(int argc, char** argv, int& Result);              // LookupPage.cpp
bool RunPropsPages(int argc, char** argv, int& Result);              // PropsPage.cpp
bool RunSketchFilterPages(int argc, char** argv, int& Result);       // SketchFilterPage.cpp
bool RunMatrixTreePage(int argc, char** argv, int& Result);          // MatrixTreePage.cpp
bool RunCataloguePage(int argc, char** argv, int& Result);           // CataloguePage.cpp
bool RunWPSPagesPage(int argc, char** argv, int& Result);            // WPSPagesPage.cpp
bool RunPickersPage(int argc, char** argv, int& Result);             // PickersPage.cpp
bool RunSketchDimensionPage(int argc, char** argv, int& Result);     // SketchDimensionPage.cpp

// Offers the arguments to the page functions in turn; the first that returns true ends the program
// with its exit code. They run before the QApplication below because a page such as
// RunWPSPagesPage makes its own, and a process may have only one at a time. A new page function
// must therefore return false before it creates one.
int main(int argc, char** argv) {
  // The if initialiser gives each call a fresh rc of 0 that ends with the statement.
  if (int rc = 0; RunViewPages(argc, argv, rc)) return rc;
  if (int rc = 0; RunLookupPage(argc, argv, rc)) return rc;
  if (int rc = 0; RunPropsPages(argc, argv, rc)) return rc;
  if (int rc = 0; RunSketchFilterPages(argc, argv, rc)) return rc;
  if (int rc = 0; RunMatrixTreePage(argc, argv, rc)) return rc;
  if (int rc = 0; RunCataloguePage(argc, argv, rc)) return rc;
  if (int rc = 0; RunWPSPagesPage(argc, argv, rc)) return rc;
  if (int rc = 0; RunPickersPage(argc, argv, rc)) return rc;
  if (int rc = 0; RunSketchDimensionPage(argc, argv, rc)) return rc;
  if (int rc = 0; RunControlPages(argc, argv, rc)) return rc;
  QApplication app(argc, argv);
  if (app.arguments().contains(QStringLiteral("--rich"))) return RunRichTextGallery(app, app.arguments());
  // Created after the application, as widgets need one, and therefore destroyed before it.
  Gallery g;
  // Kept in a variable of main because the timer callbacks below read it by reference; it lives
  // until the event loop has returned.
  const QStringList args = app.arguments();
  const qsizetype shot = args.indexOf(QStringLiteral("--shot"));
  g.show();
  // Without --shot, or with --shot as the last argument and so no file name, the window stays open
  // for use.
  if (shot < 0 || shot + 1 >= args.size()) return app.exec();
  // Two steps: the first delay lets the window appear and settle, then the hover events are sent.
  // The second gives the controls 100 ms to repaint in their hot state before the grab, about 300
  // ms after the start.
  QTimer::singleShot(200, [&] {
    for (QWidget* w : g.hovered) Hover(w);
    QTimer::singleShot(100, [&] {
      const bool ok = g.grab().save(args[shot + 1]);
      // A failed save, for instance to a folder that does not exist, ends the program with 1, so a
      // calling script can tell.
      app.exit(ok ? 0 : 1);
    });
  });
  return app.exec();
}
