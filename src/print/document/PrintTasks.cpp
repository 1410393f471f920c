/*
 * Queues changes to paragraphs and applies them later in one pass, in the order they were added.
 * AddTask writes a number into the paragraph's "wp-task" attribute and keeps the same number in
 * the task. Execute first collects the nodes that still carry such numbers, runs a task only if
 * its node is among them with its number, then strips the attribute from all three parts. The
 * queue itself stays filled until Clear.
 */
#include "print/document/PrintTasks.h"

#include <QHash>
#include <QSet>

#include "print/document/WPUtils.h"

namespace morv {

namespace {

const char* kStampAttr = "wp-task";

// A paragraph with several tasks holds their numbers separated by spaces: "3 7" gives two entries.
QStringList stampsOf(const TParagraph& Par) {
  return AttrS(Par, kStampAttr).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void addStamp(TParagraph Par, int Stamp) {
  QStringList stamps = stampsOf(Par);
  stamps << QString::number(Stamp);
  SetAttrS(Par, kStampAttr, stamps.join(QLatin1Char(' ')));
}

// Live nodes that carry stamps: node -> its stamps.
using TLiveNodes = QHash<const void*, QSet<int>>;

void collectStamped(const TParagraph& Node, TLiveNodes& Into) {
  for (TParagraph c = Node.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (c.attribute(kStampAttr)) {
      QSet<int>& set = Into[c.internal_object()];
      for (const QString& s : stampsOf(c)) set.insert(s.toInt());
    }
    collectStamped(c, Into);
  }
}

// Has to run while the nodes still exist, since it walks the children to find their entries.
void forgetSubtree(const TParagraph& Node, TLiveNodes& Live) {
  Live.remove(Node.internal_object());
  for (TParagraph c = Node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) forgetSubtree(c, Live);
}

void removeStamps(const TParagraph& Node) {
  for (TParagraph c = Node.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    c.remove_attribute(kStampAttr);
    removeStamps(c);
  }
}

}  // namespace

// True means the paragraph was deleted and its handle must not be used again; an unknown task name
// changes nothing and gives false.
bool TPrintTask::Execute() {
  if (Task == QLatin1String(PRINTTASK_SETRIGHTTAB))
    SetRightTab();
  else if (Task == QLatin1String(PRINTTASK_SET_TEXT_ALIGN))
    SetTextAlign();
  else if (Task == QLatin1String(PRINTTASK_DELETE_PAR_IF_EMPTY))
    return DeleteParIfEmpty();
  else if (Task == QLatin1String(PRINTTASK_KEEP_WITH_NEXT))
    KeepWithNext();
  return false;
}

void TPrintTask::SetRightTab() {
  SetWPAttr(Paragraph, WPAT_Alignment, 0);
  SetAttrS(Paragraph, kRightTabAttr, QString::number(mm2tw(Param1.trimmed().toInt())));
}

// The match is exact and case-sensitive; any other value leaves the alignment as it was.
void TPrintTask::SetTextAlign() {
  if (Param1 == QLatin1String("Left"))
    SetWPAttr(Paragraph, WPAT_Alignment, 0);
  else if (Param1 == QLatin1String("Right"))
    SetWPAttr(Paragraph, WPAT_Alignment, 2);
  else if (Param1 == QLatin1String("Center"))
    SetWPAttr(Paragraph, WPAT_Alignment, 1);
}

bool TPrintTask::DeleteParIfEmpty() {
  if (!ParIsEmpty(Paragraph)) return false;
  DeletePar(Paragraph);
  return true;
}

void TPrintTask::KeepWithNext() { SetWPAttr(Paragraph, WPAT_ParKeepN, 1); }

void TAfterEndUpdateTasks::AddTask(TParagraph APar, const QString& ATask, const QString& AParam1,
                                   const QString& AParam2) {
  auto task = std::make_unique<TPrintTask>();
  task->Paragraph = APar;
  task->Task = ATask;
  task->Param1 = AParam1;
  task->Param2 = AParam2;
  task->Stamp = FNextStamp++;
  // A task without a paragraph is queued too, but Execute skips it, as no live node has a null
  // handle.
  if (APar) addStamp(APar, task->Stamp);
  FTasks.push_back(std::move(task));
}

void TAfterEndUpdateTasks::DeleteTaskbyPar(const TParagraph& APar) {
  // Runs backwards so that erasing an entry doesn't shift those still to be visited.
  for (size_t i = FTasks.size(); i-- > 0;)
    if (FTasks[i]->Paragraph == APar) FTasks.erase(FTasks.begin() + static_cast<std::ptrdiff_t>(i));
}

void TAfterEndUpdateTasks::Execute(TPrintDoc& ADoc) {
  TLiveNodes live;
  for (TPrintPart part : {TPrintPart::Body, TPrintPart::Header, TPrintPart::Footer})
    collectStamped(ADoc.Part(part), live);
  for (const auto& task : FTasks) {
    // the node must still be in the document and be the one stamped: a
    // deleted node's handle is never followed
    const auto it = live.constFind(task->Paragraph.internal_object());
    // The address alone proves little, because a new node may reuse a deleted one's memory; the
    // number tells them apart.
    if (it == live.constEnd() || !it->contains(task->Stamp)) continue;
    const TParagraph par = task->Paragraph;
    // Must come before the deletion: if tasks 3 (delete) and 4 (keep with next) share an empty
    // paragraph, 4 then finds no entry and is skipped.
    if (task->Task == QLatin1String(PRINTTASK_DELETE_PAR_IF_EMPTY) && ParIsEmpty(par)) forgetSubtree(par, live);
    task->Execute();
  }
  for (TPrintPart part : {TPrintPart::Body, TPrintPart::Header, TPrintPart::Footer}) removeStamps(ADoc.Part(part));
}

void TAfterEndUpdateTasks::Clear() { FTasks.clear(); }

}  // namespace morv
