// The pass table of a WPS (in the WPS window and in the WPQR window's WPS
// card) shows each pass as a column; the highlighted column is the one the
// pass commands (new, copy, delete) must act on. This walks a named table of
// user steps (a click on a cell, a header click, the arrow keys, scrolling)
// with each command, and checks the pass touched is the one that was shown
// highlighted, and that the deletion question names it with "No" as default.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "SmokePathSupport.h"
#include "data/node/ItemList.h"
#include "data/node/ValueData.h"
#include "framework/DialogService.h"
#include "procedures/WPSData.h"

namespace passcols {

enum class TMove { None, CellClick, HeaderClick, KeyRight, KeyLeft, Scroll };
enum class TCommand { Delete, Copy, New };

struct TStep {
  const char* Name;
  TMove Move;
  const char* Target;  // the pass the move goes to (a click) or starts from (a key)
  const char* Shown;   // the pass highlighted after the move (nullptr: whichever the grid keeps)
  TCommand Command;
};

struct TCommands {
  std::function<void()> New, Copy, Delete;  // each one through the window's own button
};

inline QString PassName(const morv::TBaseData* APass) {
  const morv::TValueData* v = APass ? APass->ValueD(QStringLiteral("Name")) : nullptr;
  return v ? v->GetS() : QString();
}

inline morv::TBaseData* PassNamed(morv::TLageList* APasses, const QString& AName) {
  for (int i = 0; i < APasses->GetCount(); ++i)
    if (PassName(APasses->ItemData(i)) == AName) return APasses->ItemData(i);
  return nullptr;
}

inline QStringList Names(morv::TLageList* APasses) {
  QStringList names;
  for (int i = 0; i < APasses->GetCount(); ++i) names << PassName(APasses->ItemData(i));
  return names;
}

// The pass of the column shown highlighted.
inline morv::TBaseData* Highlighted(morv::TffColDataTree& ATree) {
  return ATree.GetColData(ATree.Tree->FocusedColumn());
}

// Names the passes P1..Pn with the voltages 11..; the copy keeps the voltage
// of the pass it was made from.
inline void NamePasses(morv::TLageList* APasses, int ACount, const std::function<void()>& ANew) {
  for (int tries = 0; APasses->GetCount() < ACount && tries < ACount; ++tries) ANew();
  ASSERT_EQ(APasses->GetCount(), ACount) << "the new pass command made no pass";
  for (int i = 0; i < APasses->GetCount(); ++i) {
    APasses->ItemData(i)->ValueD(QStringLiteral("Name"))->SetValue(QStringLiteral("P%1").arg(i + 1));
    APasses->ItemData(i)->ValueD(QStringLiteral("Spannung"))->SetValue(QString::number(11 + i));
  }
}

inline void Move(morv::TffColDataTree& ATree, morv::TLageList* APasses, const TStep& AStep) {
  if (AStep.Move == TMove::None) return;
  morv::TBaseData* target = PassNamed(APasses, QString::fromLatin1(AStep.Target));
  ASSERT_NE(target, nullptr) << AStep.Target;
  const int column = ATree.GetColumn(target)->Index();
  morv::PVirtualNode row = smokepath::RowInView(ATree, QStringLiteral("Spannung"));
  ASSERT_NE(row, nullptr);
  // the column brought into sight, as a user scrolls to it
  QHeaderView* header = ATree.Tree->Header();
  const int x = header->sectionViewportPosition(column);
  if (x < header->sectionSize(0) || x + header->sectionSize(column) > ATree.Tree->viewport()->width()) {
    ATree.Tree->horizontalScrollBar()->setValue(header->sectionPosition(column) - header->sectionSize(0));
    QApplication::processEvents();
  }
  const auto clickCell = [&](int AColumn) {
    QTest::mouseClick(ATree.Tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      ATree.Tree->GetDisplayRect(row, AColumn).center());
    QApplication::processEvents();
  };
  switch (AStep.Move) {
    case TMove::CellClick:
      clickCell(column);
      break;
    case TMove::HeaderClick:
      QTest::mouseClick(ATree.Tree->Header()->viewport(), Qt::LeftButton, Qt::NoModifier,
                        QPoint(ATree.Tree->Header()->sectionViewportPosition(column) + 20, 5));
      QApplication::processEvents();
      break;
    case TMove::KeyRight:
    case TMove::KeyLeft:
      clickCell(column);
      QTest::keyClick(ATree.Tree, AStep.Move == TMove::KeyRight ? Qt::Key_Right : Qt::Key_Left);
      QApplication::processEvents();
      break;
    case TMove::None:
      break;
    case TMove::Scroll:
      // the highlighted column scrolled out of sight and back
      clickCell(column);
      if (QScrollBar* bar = ATree.Tree->horizontalScrollBar()) {
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        bar->setValue(bar->minimum());
        QApplication::processEvents();
      }
      if (QScrollBar* bar = ATree.Tree->verticalScrollBar()) {
        bar->setValue(bar->maximum());
        QApplication::processEvents();
      }
      break;
  }
}

// Runs the steps; ADialogs answers the questions and the position dialog.
inline void Walk(morv::TffColDataTree& ATree, morv::TLageList* APasses,
                 morv::TScriptedDialogService& ADialogs, const TCommands& ACommands,
                 const std::vector<TStep>& ASteps) {
  for (const TStep& s : ASteps) {
    SCOPED_TRACE(s.Name);
    Move(ATree, APasses, s);
    morv::TBaseData* shown = Highlighted(ATree);
    if (s.Shown)
      ASSERT_EQ(PassName(shown), QString::fromLatin1(s.Shown)) << Names(APasses).join(u',').toStdString();
    if (!shown && s.Move == TMove::None) {
      // no column highlighted: the command touches no pass and asks nothing
      const QStringList before = Names(APasses);
      const qsizetype boxes = ADialogs.Boxes.size();
      (s.Command == TCommand::Delete ? ACommands.Delete : ACommands.Copy)();
      EXPECT_EQ(Names(APasses), before);
      EXPECT_EQ(ADialogs.Boxes.size(), boxes);
      continue;
    }
    ASSERT_NE(shown, nullptr) << "no column highlighted";
    const QString name = PassName(shown);
    const QString voltage = shown->ValueD(QStringLiteral("Spannung"))->GetS();
    const int before = APasses->GetCount();
    const qsizetype boxes = ADialogs.Boxes.size();
    switch (s.Command) {
      case TCommand::Delete:
        ADialogs.QueueBoxAnswer(morv::mrYes);
        ACommands.Delete();
        ASSERT_EQ(ADialogs.Boxes.size(), boxes + 1) << "no question";
        EXPECT_TRUE(ADialogs.Boxes.back().Text.contains(QStringLiteral("\"%1\"").arg(name)))
            << ADialogs.Boxes.back().Text.toStdString();
        EXPECT_EQ(ADialogs.Boxes.back().DefaultButton, std::optional<morv::TMsgDlgBtn>(morv::mbNo));
        EXPECT_EQ(APasses->GetCount(), before - 1);
        EXPECT_EQ(PassNamed(APasses, name), nullptr) << Names(APasses).join(u',').toStdString();
        break;
      case TCommand::Copy: {
        ADialogs.QueueDialogResult(morv::mrOk);  // at the end, as offered
        ACommands.Copy();
        ASSERT_EQ(APasses->GetCount(), before + 1);
        morv::TBaseData* copy = APasses->ItemData(before);
        EXPECT_EQ(copy->ValueD(QStringLiteral("Spannung"))->GetS(), voltage) << "copied from another pass";
        copy->ValueD(QStringLiteral("Name"))->SetValue(name + QStringLiteral("c"));
        EXPECT_EQ(Highlighted(ATree), copy) << "the copy is not the highlighted column";
        break;
      }
      case TCommand::New: {
        ADialogs.QueueDialogResult(morv::mrOk);
        ACommands.New();
        ASSERT_EQ(APasses->GetCount(), before + 1);
        morv::TBaseData* made = APasses->ItemData(before);
        made->ValueD(QStringLiteral("Name"))->SetValue(QStringLiteral("N%1").arg(before));
        made->ValueD(QStringLiteral("Spannung"))->SetValue(QStringLiteral("30"));
        EXPECT_EQ(Highlighted(ATree), made) << "the new pass is not the highlighted column";
        break;
      }
    }
    ATree.Tree->viewport()->update();
    QApplication::processEvents();
  }
}

// The steps both windows walk: five passes P1..P5 at the start.
inline std::vector<TStep> Steps() {
  return {
      {"the header of the middle pass clicked first, deleted", TMove::HeaderClick, "P3", "P3",
       TCommand::Delete},
      {"then deleted again without a move", TMove::None, "", nullptr, TCommand::Delete},
      {"the header of the last pass clicked, copied", TMove::HeaderClick, "P5", "P5", TCommand::Copy},
      {"right arrow from the first pass, deleted", TMove::KeyRight, "P1", "P2", TCommand::Delete},
      {"left arrow from the last pass, deleted", TMove::KeyLeft, "P5c", "P5", TCommand::Delete},
      {"a cell clicked, new pass", TMove::CellClick, "P1", "P1", TCommand::New},
      {"then copied without a move", TMove::None, "", nullptr, TCommand::Copy},
      {"a cell clicked, scrolled away and back, deleted", TMove::Scroll, "P5c", "P5c", TCommand::Delete},
      {"a cell of the first pass clicked, deleted", TMove::CellClick, "P1", "P1", TCommand::Delete},
  };
}

}  // namespace passcols
