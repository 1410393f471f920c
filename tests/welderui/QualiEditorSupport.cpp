/*
 * Drives the editor with real mouse events and finds its parts for the tests. SceneOf shows the
 * dialog, then goes from dialog to host to norm form to overview tree; a part that is not found
 * stays null, and so do those behind it. ClickCell builds on Row, and ClickAction on Click.
 * Pending events are processed after each click, so their effects are in place when the helper
 * returns.
 */
#include "QualiEditorSupport.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

namespace welderuitest {

using namespace morv;

void TEditorScene::Click(QWidget* AWidget) {
  ASSERT_NE(AWidget, nullptr);
  ASSERT_TRUE(AWidget->isVisible()) << AWidget->objectName().toStdString();
  // a radio button or check box takes a click on its mark or its text
  const bool marked = qobject_cast<QRadioButton*>(AWidget) || qobject_cast<QCheckBox*>(AWidget);
  // 8 pixels in at half height hits the mark; the centre of a stretched radio button can lie
  // beyond its text, where a click does nothing.
  QTest::mouseClick(AWidget, Qt::LeftButton, Qt::NoModifier,
                    marked ? QPoint(8, AWidget->height() / 2) : AWidget->rect().center());
  QApplication::processEvents();
}

void TEditorScene::ClickAction(QToolBar* ABar, QAction* AAction) {
  ASSERT_NE(ABar, nullptr);
  Click(ABar->widgetForAction(AAction));
}

PVirtualNode TEditorScene::Row(const QString& AName) const {
  if (!Overview) return nullptr;
  TmyVTree* t = Overview->Tree;
  for (PVirtualNode n = t->GetFirst(); n; n = t->GetNext(n))
    if (const TValueData* v = Overview->GetValue(n, 1); v && v->GetXMLName() == AName) return n;
  return nullptr;
}

void TEditorScene::ClickCell(const QString& AName) const {
  ASSERT_NE(Overview, nullptr);
  PVirtualNode n = Row(AName);
  ASSERT_NE(n, nullptr) << AName.toStdString();
  TmyVTree* t = Overview->Tree;
  // A row below a collapsed parent has no area to click, so its direct parent is opened before the
  // cell is measured.
  if (PVirtualNode p = t->NodeParent(n)) t->SetExpanded(p, true);
  t->FlushChanges();
  t->ScrollIntoView(n, false, false);
  QApplication::processEvents();
  const QRect r = t->GetDisplayRect(n, 1);
  ASSERT_FALSE(r.isEmpty()) << AName.toStdString();
  QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  QApplication::processEvents();
}

TffQualiTree* OverviewOf(const TffQualiMainBase* AForm) {
  if (!AForm) return nullptr;
  for (QWidget* w : AForm->SubForms())
    if (auto* tree = dynamic_cast<TffQualiTree*>(w)) return tree;
  return nullptr;
}

QDialog* ShowDialog(QObject* ADialog) {
  auto* dialog = qobject_cast<QDialog*>(ADialog);
  if (!dialog) return nullptr;
  // the scripted service runs no window: shown as the user sees it
  dialog->show();
  QApplication::processEvents();
  return dialog;
}

TEditorScene SceneOf(QObject* ADialog) {
  TEditorScene scene;
  scene.Dialog = ShowDialog(ADialog);
  if (!scene.Dialog) return scene;
  scene.Host = scene.Dialog->findChild<TffQualiMainMain*>();
  scene.Form = scene.Host ? dynamic_cast<TffQualiMainBase*>(scene.Host->NormForm()) : nullptr;
  scene.Overview = OverviewOf(scene.Form);
  return scene;
}

}  // namespace welderuitest
