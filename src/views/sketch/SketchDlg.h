#pragma once
// The sketch chooser and the full-screen sketch viewer of the WPS and weld
// data record picture pages.
//
// TDlgLoadSketch offers the stock sketches of the sketch library
// (views/sketch/SketchLibrary.h) as a tree of categories with a preview of
// every picture of the chosen category; the user picks one, or loads a
// picture file instead, and confirms. The dialog only chooses: the calling
// page takes the chosen picture (PictureBytes: PNG, an SVG drawn at up to
// 800 pixels on its long side) and stores it in its picture value.
// TDlgPic shows one picture at its natural size.
//
// Both are plain dialogs, made per use, shown modally through the dialog
// service and released by the caller. A library that is missing or can't be
// read gives a message and an empty tree; the pictures of a category that
// can't be read are reported together, once for the category.

#include <QDialog>
#include <QImage>
#include <memory>
#include <pugixml.hpp>
#include <vector>

#include "views/sketch/SketchLibrary.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;

namespace morv {

class TmyVTree;
class TPicData;
struct TVirtualNode;
namespace sketchdlg {
class TPicData;
class TFitImage;
}  // namespace sketchdlg

class TDlgLoadSketch : public QDialog {
  Q_OBJECT
 public:
  // Opens the library of the program (see TSketchLibrary::Open).
  explicit TDlgLoadSketch(QWidget* AParent = nullptr);
  // Opens the given library instead; none: no library (as when it failed).
  TDlgLoadSketch(std::unique_ptr<TSketchLibrary> ALibrary, const QString& AOpenError,
                 QWidget* AParent = nullptr);
  ~TDlgLoadSketch() override;

  // Fills the category tree: false the joint preparations ("DSG"), true the
  // weld sequences ("DSN"). A library or tree that can't be read gives a
  // message and leaves the tree empty.
  void Load(bool SketchTypeType);
  // Runs the dialog modally through the dialog service; its modal result.
  int ShowModal();
  void InitLang();

  // The chosen picture as it goes into a document, PNG; empty when none.
  QByteArray PictureBytes() const;
  // Writes the chosen picture into a document's picture value: its bytes
  // as picture text, the kind "PNG". False (the value untouched) when
  // nothing was chosen.
  bool StorePicture(TPicData* APicture) const;
  // The chosen picture as shown (none: null).
  const TSketchPicture& Picture() const { return FPicture; }
  // Loads a picture file (PNG, JPEG, SVG or BMP) as the chosen picture;
  // false, with a message, when it gives none.
  bool LoadPictureFile(const QString& AFileName);

  // --- for the pages and tests
  // The category nodes (their element names) in tree order, with their depth.
  QStringList CategoryPaths() const;
  // Selects the category at a "/" path of element names; false when none.
  bool SelectCategory(const QString& APath);
  // The preview entries of the current category (with and without picture).
  int PicCount() const { return int(FPicList.size()); }
  // The picture names of the previews shown.
  QStringList PreviewNames() const;
  // The size of the shown previews (the track bar's position).
  int PreviewSize() const;
  // Makes the preview of that name the chosen one, as a click does.
  bool ChoosePreview(const QString& AName);
  TSketchLibrary* Library() const { return FLibrary.get(); }

  // --- controls, named as the form names them
  TmyVTree* Tree = nullptr;
  QGroupBox* grpDrawings = nullptr;
  QGroupBox* grpPreview = nullptr;
  QGroupBox* grpPicture = nullptr;
  QLabel* Label1 = nullptr;
  QSlider* TrackBar1 = nullptr;
  QScrollArea* sbPics = nullptr;
  QWidget* fpPics = nullptr;
  sketchdlg::TFitImage* Image1 = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  QPushButton* btnFile = nullptr;

 protected:
  void showEvent(QShowEvent* AEvent) override;
  void done(int AResult) override;

 private:
  void FormCreate();
  void FillTree(const pugi::xml_node& AElement, TVirtualNode* AParent);
  void FocusCategory(TVirtualNode* ANode);
  void LoadPictures(const pugi::xml_node& ACategory);
  void TrackBar1Change();
  void btnFileClick();
  void SelectionChanged(sketchdlg::TPicData* AEntry);
  void SetPicture(const TSketchPicture& APicture);

  std::unique_ptr<TSketchLibrary> FLibrary;
  QString FOpenError;
  pugi::xml_document FXMLDoc;
  // the tree's nodes carry these: each the element of its category
  std::vector<std::unique_ptr<pugi::xml_node>> FNodeData;
  std::vector<std::unique_ptr<sketchdlg::TPicData>> FPicList;
  TSketchPicture FPicture;
  bool FPlaced = false;
};

// The full-screen viewer: one picture at its natural size, scrolled when it
// is larger than the screen.
class TDlgPic : public QDialog {
  Q_OBJECT
 public:
  explicit TDlgPic(QWidget* AParent = nullptr);
  void SetPicture(const QImage& AImage);
  int ShowModal();
  void InitLang();

  QScrollArea* SB = nullptr;
  QLabel* Image = nullptr;
  QPushButton* BtnOK = nullptr;

 protected:
  void showEvent(QShowEvent* AEvent) override;

 private:
  QWidget* FButtonPanel = nullptr;
};

}  // namespace morv
