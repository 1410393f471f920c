#pragma once
// TDMPluginCaller: opens the right catalogue picker for a document value.
//
// The matrix trees ask the environment object "ffPluginCaller" (task
// interface ITaskBool) when the button square of a cell is clicked. The
// caller looks at the data-name path of the node and opens the gas,
// base-material, filler or tungsten picker for the node that the picker
// edits (for a "Descr" value its parent, for a filler specification of a
// qualification scope the filler node around it). Each picker lives for one
// modal display; the pickers are made by the maker installed in Pickers(),
// which each picker library fills when it registers.

#include <QString>
#include <functional>
#include <memory>

#include "catalogues/PluginData.h"
#include "data/DMBase.h"
#include "framework/Tasks.h"

namespace morv {

class TBaseData;
class TffPluginMainBase;

// Makes a picker of one kind of material (none when that kind has none yet).
using TPickerMaker = std::function<std::unique_ptr<TffPluginMainBase>(TPluginTypeMat AKind)>;

class TDMPluginCaller : public TDMBase, public ITaskBool {
 public:
  explicit TDMPluginCaller(QObject* AParent = nullptr);

  // Opens the picker for the node; always false (the callers don't use it).
  bool ExecuteTaskBool(const QString& TaskName, TObject* Obj) override;

  // Which picker a node's path asks for and the node it edits; ptmUnknown for none.
  static TPluginTypeMat PickerFor(TBaseData* AData, TBaseData*& ANode);

  virtual void PluginGas(TBaseData* ANode);
  virtual void PluginGW(TBaseData* ANode);
  virtual void PluginSZW(TBaseData* ANode);
  virtual void PluginTungsten(TBaseData* ANode);

  static TPickerMaker& Pickers();
};

}  // namespace morv
