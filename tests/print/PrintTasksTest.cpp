// Deferred paragraph tasks, also when an earlier step deleted their paragraph.
#include <gtest/gtest.h>

#include "PrintTestSupport.h"
#include "print/document/PrintTasks.h"
#include "print/document/WPUtils.h"

using namespace morv;
using namespace printtest;

TEST(PrintTasks, RunInOrderAndSkipDeletedParagraphs) {
  TPrintDoc doc;
  doc.LoadPart(TPrintPart::Body, Xhtml("<p id=\"a\"></p><p id=\"b\">text</p><table><tr><td><p id=\"c\">l\tr</p></td></tr>"
                                       "</table><p id=\"d\"> </p><p id=\"e\">x</p>"));
  // Looks the paragraph up afresh on each call, so a deleted one gives a null node. It sees only
  // direct children of the body, which is why the paragraph in the cell is reached by its path.
  auto par = [&](const char* id) { return doc.Body().find_child_by_attribute("id", id); };
  const TParagraph cellPar = doc.Body().child("table").child("tr").child("td").child("p");
  TAfterEndUpdateTasks tasks;
  tasks.AddTask(par("a"), PRINTTASK_DELETE_PAR_IF_EMPTY);
  tasks.AddTask(par("a"), PRINTTASK_KEEP_WITH_NEXT);      // its paragraph is gone by then
  tasks.AddTask(par("a"), PRINTTASK_SET_TEXT_ALIGN, "Right");
  tasks.AddTask(par("b"), PRINTTASK_DELETE_PAR_IF_EMPTY);  // not empty
  tasks.AddTask(par("b"), PRINTTASK_SET_TEXT_ALIGN, "Center");
  tasks.AddTask(par("b"), PRINTTASK_KEEP_WITH_NEXT);
  tasks.AddTask(cellPar, PRINTTASK_SETRIGHTTAB, "2");
  tasks.AddTask(par("e"), PRINTTASK_SET_TEXT_ALIGN, "middle");  // no such alignment
  tasks.AddTask(par("e"), "PRINTTASK_UNKNOWN");
  // a paragraph the merge deleted without telling the list
  const TParagraph d = par("d");
  tasks.AddTask(d, PRINTTASK_KEEP_WITH_NEXT);
  // A pugixml node is a bare pointer, and the paragraph appended next may take over the freed
  // memory. The stored node could then point to the wrong paragraph, which the stamp has to tell.
  DeletePar(d);
  doc.Body().append_child("p").append_child(pugi::node_pcdata).set_value("new");
  // a node of another document
  TPrintDoc other;
  other.LoadPart(TPrintPart::Body, Xhtml("<p>foreign</p>"));
  tasks.AddTask(other.Body().child("p"), PRINTTASK_SET_TEXT_ALIGN, "Right");
  // Adding a task stamps the paragraph with wp-task; without its stamp this node must be left
  // alone, although it still exists.
  other.Body().child("p").remove_attribute("wp-task");
  ASSERT_EQ(tasks.Count(), 11);

  tasks.Execute(doc);
  EXPECT_FALSE(par("a"));
  EXPECT_EQ(GetWPAttr(par("b"), WPAT_Alignment), 1);
  EXPECT_EQ(GetWPAttr(par("b"), WPAT_ParKeepN), 1);
  // 2 mm are 2 * 1440 / 25.4 = 113.4 twips, kept as 113.
  EXPECT_EQ(AttrS(cellPar, kRightTabAttr), QStringLiteral("113"));
  EXPECT_EQ(AttrS(cellPar, "align"), QStringLiteral("left"));
  EXPECT_FALSE(HasWPAttr(par("e"), WPAT_Alignment));
  EXPECT_FALSE(HasWPAttr(other.Body().child("p"), WPAT_Alignment));
  // the stamps are gone from the document
  EXPECT_FALSE(par("b").attribute("wp-task"));
  // Execute leaves the list as it was, skipped tasks included.
  EXPECT_EQ(tasks.Count(), 11);

  tasks.DeleteTaskbyPar(par("b"));
  // Three of the eleven tasks belong to paragraph b.
  EXPECT_EQ(tasks.Count(), 8);
  tasks.Clear();
  EXPECT_EQ(tasks.Count(), 0);
}
