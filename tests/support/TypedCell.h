#pragma once
// Typing into a cell of a tree grid as a user does, for the tests of what a
// cell takes in every screen library: the cell focused, F2, the old text
// overtyped key by key, Return; then the answer checked: taken (no message,
// the editor closed) or refused (one message, the editor still open with the
// typed text for its correction, then cancelled).

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "controls/tree/VTree.h"
#include "framework/DialogService.h"

namespace morvtest {

// The line editor the grid shows, if any.
inline QLineEdit* OpenLineEditor(morv::TmyVTree& ATree) {
  for (QLineEdit* line : ATree.findChildren<QLineEdit*>())
    if (line->isVisible()) return line;
  return nullptr;
}

// F2 on the cell, AText typed over its text, Return.
inline void TypeIntoCell(morv::TmyVTree& ATree, morv::PVirtualNode ARow, int AColumn, const QString& AText) {
  ASSERT_NE(ARow, nullptr);
  ATree.FlushChanges();
  ATree.ScrollIntoView(ARow, true, false);
  ATree.SetFocusedColumn(AColumn);
  ATree.SetFocusedNode(ARow);
  QTest::keyClick(&ATree, Qt::Key_F2);
  QLineEdit* editor = OpenLineEditor(ATree);
  ASSERT_NE(editor, nullptr) << "no editor";
  editor->selectAll();
  for (const QChar ch : AText) {
    if (ch.unicode() < 128)
      QTest::keyClick(editor, char(ch.unicode()));
    else  // as an input method delivers it
      QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
}

// The answer to ATyped: no message and the editor closed when AMessage is
// empty; else AMessage as the one new message, the editor open with ATyped
// (then cancelled).
inline void ExpectTypedAnswer(morv::TmyVTree& ATree, const morv::TScriptedDialogService& ADialogs,
                              qsizetype ABoxesBefore, const QString& ATyped, const QString& AMessage) {
  if (AMessage.isEmpty()) {
    EXPECT_EQ(ADialogs.Boxes.size(), ABoxesBefore)
        << (ADialogs.Boxes.isEmpty() ? std::string() : ADialogs.Boxes.last().Text.toStdString());
    EXPECT_FALSE(ATree.IsEditing());
    return;
  }
  ASSERT_EQ(ADialogs.Boxes.size(), ABoxesBefore + 1) << "a message on Return";
  EXPECT_EQ(ADialogs.Boxes.last().Text, AMessage);
  QLineEdit* editor = OpenLineEditor(ATree);
  ASSERT_NE(editor, nullptr) << "the editor stays open";
  EXPECT_EQ(editor->text(), ATyped) << "the typed text is kept for its correction";
  ATree.CancelEditNode();
}

}  // namespace morvtest
