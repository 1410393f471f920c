#pragma once
// Helpers of the data tests: an observer that records what it hears and a
// small item list.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "data/node/BaseData.h"
#include "data/node/ValueData.h"
#include "support/TestSupport.h"

namespace datatest {

// Records every notice as "<tag>:<kind>:<text>".
class RecordingObserver : public morv::IObserver {
 public:
  RecordingObserver(QString ATag, QStringList* ALog) : m_tag(std::move(ATag)), m_log(ALog) {}
  void ValueChanging(morv::TObject* obj, QString& ANewValue, bool& CanChange) override {
    m_log->append(m_tag + QStringLiteral(":changing:") + ANewValue);
    if (onChanging) onChanging(ANewValue, CanChange);
  }
  void UpdateValue(const QString& Value, morv::TObject* obj) override {
    m_log->append(m_tag + QStringLiteral(":value:") + Value);
  }
  void UpdateObject(const QString& Task, morv::TObject* obj) override {
    m_log->append(m_tag + QStringLiteral(":task:") + Task);
    if (onTask) onTask(Task, obj);
  }
  std::function<void(QString&, bool&)> onChanging;
  std::function<void(const QString&, morv::TObject*)> onTask;

 private:
  QString m_tag;
  QStringList* m_log;
};

inline std::shared_ptr<RecordingObserver> Observe(morv::TBaseData* AData, const QString& ATag,
                                                  QStringList* ALog) {
  auto o = std::make_shared<RecordingObserver>(ATag, ALog);
  AData->ObserverAnmelden(o);
  return o;
}

// A minimal item list: its items are its children; an item's parent is the
// list's parent and its list is the list. Optionally keeps its items in an
// ordered view like the older lists do.
class TestList : public morv::TBaseData, public morv::IDataItemList {
 public:
  TestList(morv::TBaseData* AParent, const QString& AName, bool AOrderedView = false)
      : TBaseData(AParent, AName) {
    if (AOrderedView) MarkOrderedViewList();
  }
  morv::TBaseData* AddItem(const QString& AName, const QString& AType = QString()) {
    auto* item = new morv::TBaseData(nullptr, AName);
    InsertChild(ChildCount(), item);
    item->SetParent(isOrderedViewList() ? this : ParentData());
    item->SetParentList(this);
    if (!AType.isEmpty()) (new morv::TValueData(item, QStringLiteral("Type")))->SetSilent(AType);
    return item;
  }
  int ItemCount() const override { return ChildCount(); }
  morv::TBaseData* ItemAt(int Index) const override {
    return Index >= 0 && Index < ChildCount() ? ChildDatas().Items(Index) : nullptr;
  }
  int ItemIndex(const morv::TBaseData* AItem) const override { return ChildDatas().IndexOf(AItem); }
  void FocusItem(morv::TBaseData* AItem) override { focused = AItem; }
  morv::TBaseData* ItemByType(const QString& AType) const override {
    for (morv::TBaseData* item : ChildDatas())
      if (morv::TValueData* t = item->ValueD(QStringLiteral("Type")); t && t->GetS() == AType) return item;
    return nullptr;
  }
  void ItemDestroying(morv::TBaseData* AItem) override {
    if (focused == AItem) focused = nullptr;
  }
  void ResetFocus() override { focused = nullptr; }
  morv::TBaseData* focused = nullptr;
};

// An item with a default list.
class TestItem : public morv::TBaseData, public morv::IDataItem {
 public:
  TestItem(morv::TBaseData* AParent, const QString& AName) : TBaseData(AParent, AName) {}
  morv::TBaseData* DefaultList() const override { return DatabyName(QStringLiteral("Scopes")); }
};

}  // namespace datatest
