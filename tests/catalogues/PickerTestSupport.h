#pragma once
// Answering a catalogue picker that the scripted dialog service runs: the
// row to choose is found by its record, focused and taken with OK, as the
// user picks it. Shared by the catalogue tests and the smoke path of the WPS
// window.

#include <gtest/gtest.h>

#include <QPushButton>
#include <functional>

#include "catalogues/PluginMain.h"
#include "catalogues/PluginTree.h"
#include "controls/tree/VTree.h"
#include "framework/DialogService.h"

namespace cattest {

// Focuses the first visible row of the active tab whose record passes AWhich, then OK; ABefore
// may look at and change the picker first (its boxes, its filter).
inline int PickRow(QObject* ADialog, const std::function<bool(morv::TPluginDataBase&)>& AWhich,
                   const std::function<void(morv::TffPluginMainBase&)>& ABefore = {}) {
  auto* p = ADialog->findChild<morv::TffPluginMainBase*>();
  if (!p) return morv::mrCancel;
  if (ABefore) ABefore(*p);
  morv::TPageData* page = p->ActivePage();
  if (!page) return morv::mrCancel;
  morv::TmyVTree* t = page->Tree->Tree;
  for (morv::PVirtualNode n = t->GetFirstVisible(); n; n = t->GetNextVisible(n))
    if (morv::TPluginDataBase* d = page->Tree->NodeData(n); d && AWhich(*d)) {
      t->SetFocusedNode(n);
      p->btnOK->click();
      return morv::mrOk;
    }
  ADD_FAILURE() << "no row to pick";
  return morv::mrCancel;
}

}  // namespace cattest
