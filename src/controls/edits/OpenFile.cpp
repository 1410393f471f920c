/*
 * Keeps a caption, a text field and a browse button side by side by hand-computed geometry. The
 * field's text is where the path is held, so a path that is typed, browsed or read from an ini
 * entry arrives through textChanged and is reported by OnChange.
 */
#include "controls/edits/OpenFile.h"

#include <QFileDialog>
#include <QFileInfo>

#include "framework/DialogService.h"
#include "framework/FileUtils.h"

namespace morv {

TOpenFile::TOpenFile(QWidget* Parent) : QWidget(Parent) {
  FLabel = new QLabel(tr("Caption:"), this);
  FEdit = new QLineEdit(this);
  FBtn = new QToolButton(this);
  FBtn->setText(QStringLiteral("..."));
  connect(FEdit, &QLineEdit::textChanged, this, &TOpenFile::OnChange);
  connect(FBtn, &QToolButton::clicked, this, &TOpenFile::Browse);
  resize(FLabel->sizeHint().width() + 5 + 150 + 25, 21);
  Layout();
}

void TOpenFile::SetCaption(const QString& S) {
  FLabel->setText(S);
  Layout();
}

void TOpenFile::Layout() {
  const int h = std::max(FEdit->sizeHint().height(), 21);
  const int lw = FLabel->sizeHint().width();
  FLabel->setGeometry(0, 0, lw, h);
  const int left = lw + 5;
  // With a widget width of 300 and a label 60 wide, left is 65 and the field gets 300 - 65 - 25 =
  // 210. The floor of 10 keeps the width positive in a narrow widget, where the button then runs
  // past the right edge.
  FEdit->setGeometry(left, 0, std::max(10, width() - left - 25), h);
  // QRect::right() is the last column inside the field, so + 1 puts the button directly beside it.
  FBtn->setGeometry(FEdit->geometry().right() + 1, 0, 25, h);
  setFixedHeight(h);
}

void TOpenFile::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Layout();
}

void TOpenFile::Browse() {
  // Through the dialog service, so tests answer it without a window.
  QFileDialog dlg(this);
  dlg.setObjectName(QStringLiteral("OpenFileDialog"));
  if (FKind == ofFile) {
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (!FileName().isEmpty()) dlg.setDirectory(QFileInfo(FileName()).absolutePath());
  } else {
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    dlg.setWindowTitle(tr("Datenpfad"));
    if (!FileName().isEmpty()) dlg.setDirectory(FileName());
  }
  if (DialogService().ExecDialog(&dlg) != mrOk) return;
  // value(0) gives an empty string for an empty list, and the field then keeps its text.
  const QString r = dlg.selectedFiles().value(0);
  if (!r.isEmpty()) SetFileName(r);
}

void TOpenFile::ReadFromIni(const QString& IniFile, const QString& Section, const QString& Ident,
                            const QString& Default) {
  SetFileName(IniReadStr(IniFile, Section, Ident, Default));
}

void TOpenFile::WriteToIni(const QString& IniFile, const QString& Section, const QString& Ident) const {
  IniWriteStr(IniFile, Section, Ident, FileName());
}

}  // namespace morv
