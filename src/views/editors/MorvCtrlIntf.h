#pragma once
// IMorvCtrl: what a property page needs of an editor to bind it to a data
// value without the editor knowing the data layer. The binder (the
// parameter controller of views/props) puts a text in, asks whether the
// editor wants the stored text or the display text, captions the editor's
// own label, and installs the one handler that receives committed text.
//
// "nil" is the text an editor is given when not exactly one value is
// bound; every editor shows it as its empty or undetermined state.

#include <QString>
#include <functional>

namespace morv {

class IMorvCtrl;

// The commit handler: the editor passes itself and the text it reports.
using TMorvOnValueEvent = std::function<void(IMorvCtrl* Sender, const QString& AValue)>;

// The text of "no single value".
inline const QString& NilText() {
  static const QString nil = QStringLiteral("nil");
  return nil;
}

class IMorvCtrl {
 public:
  virtual ~IMorvCtrl() = default;
  // The editor's current content as text.
  virtual QString GetValueS() = 0;
  // Shows a text; "nil" stands for no single value. Never commits.
  virtual void SetValueS(const QString& Value) = 0;
  virtual TMorvOnValueEvent GetOnValue() const = 0;
  // Installs the commit handler (one handler, replaced on each call).
  virtual void SetOnValue(TMorvOnValueEvent Value) = 0;
  // True: the binder passes the stored text instead of the display text.
  virtual bool GetWantPureValue() const = 0;
  virtual void SetWantPureValue(bool Value) = 0;
  // Commits: reports the content through the handler if there is
  // something to report.
  virtual void DoOnValue() = 0;
  // Commits what the user typed, as leaving the editor would, without
  // moving the focus; false when the editor commits only on leaving.
  virtual bool CommitTyped() { return false; }
  // Whether the editor shows a caption of its own that the binder may set.
  virtual bool hasLabel() const { return false; }
  virtual QString GetLabelText() const { return QString(); }
  virtual void SetLabelText(const QString&) {}

  QString ValueS() { return GetValueS(); }
  bool WantPureValue() const { return GetWantPureValue(); }
};

}  // namespace morv
