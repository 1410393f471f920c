#pragma once
// TffPluginMainBase: the common base of the catalogue pickers.
//
// A picker shows one tab per catalogue of one kind of material (the makers'
// catalogues, the built-in ones and the user's own), each a catalogue tree,
// with the value being edited above the tabs and OK and Cancel below. On OK
// it writes the chosen record into the edited document node; on every
// closing it saves the user's catalogue. The same forms, reduced to the
// user's own catalogue and without OK and Cancel, are the editors of the
// user's materials on the options page (events 61 and 51). A catalogue that
// cannot be read is left out with a message naming it; the picker opens with
// the others.

#include <QList>
#include <QPixmap>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <vector>

#include "catalogues/PluginTree.h"
#include "framework/DialogService.h"
#include "views/FormBase.h"

class QComboBox;
class QPushButton;
class QTabWidget;

namespace morv {

class TBaseData;
class TNormEditHelper;
class TPlugin;
class TPlugins;

enum TPluginForm { pfEmbedded = 0, pfStandAlone = 1 };

// One tab: its sheet, its tree and its catalogue.
class TPageData : public TObject {
 public:
  QWidget* Sheet = nullptr;
  TffPluginTreeBase* Tree = nullptr;
  TPlugin* Plugin = nullptr;
};

class TPageDatas {
 public:
  TffPluginTreeBase* GetUserTree() const;
  void InitLang();
  TPlugin* PluginBySheet(const QWidget* ASheet) const;
  QWidget* SheetByWorldNorm(const QString& AWorldNorm) const;
  TPageData& Add() { return *FItems.emplace_back(std::make_unique<TPageData>()); }
  void Remove(const TPageData* APage);
  int Count() const { return static_cast<int>(FItems.size()); }
  TPageData& operator[](int i) const { return *FItems[std::size_t(i)]; }

 private:
  std::vector<std::unique_ptr<TPageData>> FItems;
};

// Makes the tree of one tab.
using TPluginTreeClass = std::function<TffPluginTreeBase*(QWidget* AParent)>;

class TffPluginMainBase : public TffBase, public IPickerHost {
  Q_OBJECT
 public:
  explicit TffPluginMainBase(QWidget* AParent = nullptr);
  ~TffPluginMainBase() override;

  // --- virtual operations, in their order
  virtual void InitFilters();
  virtual void LoadPlugins();
  virtual void AfterLoadOnePlugIn(TPlugin* APlugin, TffPluginTreeBase* ATree);
  virtual void LoadtarvoData() {}
  virtual void LoadOwnData() {}
  virtual void Data2GUI() {}
  virtual void TreeData2GUI(TffPluginTreeBase* ATree, TPluginDataBase* AData) {}
  virtual void GUI2Data() {}
  virtual void TreeChanged(TffPluginTreeBase* ATree, TPluginDataBase* AData);
  virtual void SaveUserData() {}
  virtual void PlugInDataChanged(TPlugin* APlugin) {}
  virtual void Init(TPluginForm AForm);

  void InitLang() override;
  void DoEventFIFO(IqorEvent& AEvent) override;

  // What the dispatcher hands a picker before it is shown; each picker takes
  // what it needs (the edited node, the weld process, the two base materials).
  virtual void SetEditNode(TBaseData* ANode) {}
  virtual void SetWeldProcess(const QString& AProcess) {}
  virtual void SetisGW1(bool AValue) {}
  virtual void SetParentMaterials(TBaseData* AGW1, TBaseData* AGW2) {}
  // Whether the chosen base material is to be copied to "GW2" as well.
  virtual bool ToGW2() const { return false; }

  void SetEditOwnDataOnly(bool AValue) { FEditOwnDataOnly = AValue; }
  bool EditOwnDataOnly() const { return FEditOwnDataOnly; }
  // Ends an edit in progress in the user's tab, then GUI2Data and SaveUserData.
  void SaveUserData2();
  // Shows the picker modally through the dialog service; the modal result.
  int ShowModal();
  void SetModalResult(int AResult);
  int ModalResult() const { return FModalResult; }
  void PickerOK() override { SetModalResult(mrOk); }
  bool PicksOnDoubleClick() const override { return FHost != nullptr; }
  // Whether a dialog key is left to the user's tree: Tab while the active tab is the user's editable one.
  bool DialogKeyToTree(int AKey) const;
  // The tab whose catalogue is shown now; none without tabs.
  TPageData* ActivePage() const;
  // The tab of the user's catalogue; none.
  TPageData* UserPage() const;
  // The names of the catalogues left out because they could not be read.
  const QStringList& FailedCatalogues() const { return FFailed; }
  // The registry whose catalogues are shown; the program's when none is set.
  void SetRegistry(const TPlugins* ARegistry) { FRegistry = ARegistry; }

  QWidget* pnlOben = nullptr;
  QTabWidget* PC = nullptr;
  QWidget* myCtrlPanel1 = nullptr;
  QWidget* pnlUnten = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  pugi::xml_document xdoc;
  QList<QPixmap> ILPluginLogos;
  bool FEditOwnDataOnly = false;
  std::unique_ptr<TNormEditHelper> NormEditor;
  TPluginTreeClass TreeClass;
  TPluginDataClass DataClass = nullptr;
  TPluginTypeMat PluginTypeMat = ptmUnknown;
  QString ResName;
  TPageDatas PageDatas;
  bool isASME = false;
  // Set for the options-page instances, which answer events 61 and 51.
  bool FOptionsPageInstance = false;

 protected:
  bool focusNextPrevChild(bool ANext) override;
  TPageData& NewPage(TPlugin* APlugin);
  // Draws a maker's small logo into an 81 x 24 tab image; its index, -1 without one.
  int LoadPluginLogo(const QImage& APicture);

 private:
  void LoadOnePlugin(TPlugin* APlugin);
  void PCChange();
  void FormClose();
  int FModalResult = 0;
  QWidget* FHost = nullptr;
  const TPlugins* FRegistry = nullptr;
  QStringList FFailed;
};

}  // namespace morv
