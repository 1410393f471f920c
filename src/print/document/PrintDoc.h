#pragma once
// The print document: the model on which every printout is prepared.
//
// Templates are well-formed XHTML written by the project. While a printout is
// prepared it lives as a pugixml DOM in three parts (body, header, footer),
// each an XHTML document <html><head/><body/></html>. The helpers, the merge
// engine and the deferred tasks work on the nodes of that DOM: a "paragraph"
// is any element the layout treats as a block (p, div, h1-h6, li, a table, a
// row, a cell). Only the finished DOM is imported into a QTextDocument
// (PrintImport.h).
//
// What the layout needs of a paragraph is held in attributes, one per
// attribute code of the rich-text model (see TWPAttrCode): alignments are the
// HTML attributes "align" and "valign", percentage widths the HTML "width"
// ending in "%", everything else an attribute named "wp-...". Every other
// attribute of a paragraph, table, row or cell is one of its custom
// parameters ("target", "IsMusterRow", ...).
//
// Bookmarks are <a name="..."> anchors, found without regard to case. Merge
// fields are <field name="..."> elements made from "$name$" and "<<name>>"
// tokens of the text (MergeFields.h).

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <pugixml.hpp>
#include <functional>
#include <stdexcept>
#include <vector>

#include "controls/Rtf.h"

namespace morv {

// A node of the print DOM: a paragraph, table, row, cell, field or anchor.
using TParagraph = pugi::xml_node;
using TParagraphs = std::vector<TParagraph>;

// A template that can't be read, a block file in error, a refused format.
class EPrintError : public std::runtime_error {
 public:
  explicit EPrintError(const QString& Message) : std::runtime_error(Message.toStdString()) {}
  QString Message() const { return QString::fromStdString(what()); }
};

// Attribute codes of paragraphs, tables, rows and cells (widths in twips
// unless said otherwise).
enum TWPAttrCode : int {
  WPAT_CharFontSize = 3,      // font size in hundredths of a point ("wp-fontsize")
  WPAT_PaddingLeft = 24,      // cell padding ("wp-padl", "wp-padr", "wp-padt", "wp-padb")
  WPAT_PaddingRight = 25,
  WPAT_PaddingTop = 26,
  WPAT_PaddingBottom = 27,
  WPAT_Alignment = 29,        // 0 left, 1 centre, 2 right, 3 justified ("align")
  WPAT_VertAlignment = 30,    // 0 top, 1 middle, 2 bottom ("valign")
  WPAT_BorderTypeL = 60,      // border line of one side ("wp-bl", "wp-bt", "wp-br", "wp-bb")
  WPAT_BorderTypeT = 61,
  WPAT_BorderTypeR = 62,
  WPAT_BorderTypeB = 63,
  WPAT_BorderWidthT = 67,     // border width of the top side ("wp-btw")
  WPAT_BorderType = 87,       // table: border line of all sides ("wp-border")
  WPAT_BorderWidth = 88,      // border width of all sides ("wp-bw")
  WPAT_BorderFlags = 90,      // drawn sides: 1 left, 2 top, 4 right, 8 bottom ("wp-borders")
  WPAT_PaddingAll = 91,       // cell padding of all sides ("wp-pad")
  WPAT_ParKeepN = 94,         // keep with the next paragraph ("wp-keepnext")
  WPAT_BoxWidth = 104,        // table width ("wp-width")
  WPAT_BoxWidth_PC = 119,     // table width in hundredths of a percent ("width" "..%")
  WPAT_COLWIDTH_PC = 175,     // cell width in hundredths of a percent ("width" "..%")
  WPAT_COLWIDTH = 176,        // cell width ("wp-width")
};

// Border side bits of WPAT_BorderFlags.
enum TWPBorderBit : int { WPBRD_LEFT = 1, WPBRD_TOP = 2, WPBRD_RIGHT = 4, WPBRD_BOTTOM = 8 };

// The attribute that holds a code; empty for a code the DOM does not know.
QString WPAttrName(int Code);
// Whether the paragraph has a value for the code.
bool HasWPAttr(const TParagraph& Par, int Code);
// The value of a code; Default when the paragraph has none.
int GetWPAttr(const TParagraph& Par, int Code, int Default = 0);
// Reads a code; false (Value unchanged) when the paragraph has none.
bool ReadWPAttr(const TParagraph& Par, int Code, int& Value);
void SetWPAttr(TParagraph Par, int Code, int Value);
void ClearWPAttr(TParagraph Par, int Code);

// The new-page flag of a paragraph ("wp-newpage").
bool GetNewPage(const TParagraph& Par);
void SetNewPage(TParagraph Par, bool Value);

// Kinds of paragraph.
bool mwpIsTable(const TParagraph& Par);
bool mwpIsRow(const TParagraph& Par);
bool mwpIsCell(const TParagraph& Par);
// A plain paragraph (p, div, h1-h6, li, pre, blockquote) that lies in no table.
bool mwpIsNormal(const TParagraph& Par);
// Any element the layout treats as a block, tables, rows and cells included.
bool mwpIsBlock(const TParagraph& Par);

// Structure. Rows are the table's own rows (also inside thead, tbody and
// tfoot, not those of nested tables), cells the row's td and th elements.
TParagraphs TableRows(const TParagraph& Table);
TParagraphs RowCells(const TParagraph& Row);
TParagraph ParentTable(const TParagraph& Par);  // the table of a row, cell or a paragraph in a cell
TParagraph ParentRow(const TParagraph& Par);
TParagraph ParentCell(const TParagraph& Par);
// The block element that holds a node (the node itself when it is one).
TParagraph ParagraphOf(const TParagraph& Node);
// The paragraph after Par in reading order: its first child block, else the
// next block after it (tables, rows and cells count, so a walk visits every one).
TParagraph NextParInReadingOrder(const TParagraph& Par);
// The next sibling that is a block.
TParagraph NextBlockSibling(const TParagraph& Par);

// Text and emptiness. The text of a paragraph is the text of every node in
// it; a paragraph is empty when it has no text and no picture or fragment.
QString ParText(const TParagraph& Par);
bool ParIsEmpty(const TParagraph& Par);
// Replaces what a cell or paragraph holds by Text (line feeds become <br/>).
void SetParText(TParagraph Par, const QString& Text);

// Custom parameters: the attributes of a paragraph, table, row or cell that
// are no layout attributes, as "name=value" lines in the order written.
QStringList CustomParams(const TParagraph& Par);
QString CustomParam(const TParagraph& Par, const QString& Name);
// Whether Name enclosed in commas occurs in AList (already in commas).
bool ZEQCsvHasToken(const QString& AList, const QString& AName);
// The custom parameters of a tag as the HTML reader takes them: every
// attribute except the excluded names (comma list) of its element kind.
QStringList ZEQLoadCustomHtmlParamsIntoCustomParameters(const TParagraph& Par, const QString& AExcluded);
// The excluded names of an element kind.
QString ExcludedHtmlParams(const TParagraph& Par);

// Deletes a node with everything in it.
void DeletePar(TParagraph Par);

// Page size, margins and orientation of a printout, in twips.
using TPrintPageSetup = TRtfPageSetup;

enum class TPrintPart { Body = 0, Header = 1, Footer = 2 };

// The answer to one merge field and the handler that fills it (merge/MailMerge.h).
struct TMergeInsertContents;
using TMailMergeHandler = std::function<void(const QString& AFieldName, TMergeInsertContents& AContents)>;

// The document of one printout.
class TPrintDoc {
 public:
  TPrintDoc();
  TPrintDoc(const TPrintDoc&) = delete;
  TPrintDoc& operator=(const TPrintDoc&) = delete;

  // Empties every part, the style sheet, pictures and fragments.
  void Clear();
  // The <body> element of a part.
  TParagraph Part(TPrintPart APart) const;
  TParagraph Body() const { return Part(TPrintPart::Body); }
  TParagraph Header() const { return Part(TPrintPart::Header); }
  TParagraph Footer() const { return Part(TPrintPart::Footer); }
  // The part that the operations on "the current text" look at.
  TPrintPart CurrentPart = TPrintPart::Body;
  TParagraph CurrentText() const { return Part(CurrentPart); }
  // The part a node belongs to; Body for a node of no part.
  TPrintPart PartOf(const TParagraph& Node) const;
  // Whether a node belongs to one of the parts.
  bool Owns(const TParagraph& Node) const;

  // Replaces a part's content by the body of the XHTML text; the text of its
  // <style> elements is added to the style sheet. Throws EPrintError (RTF,
  // text that is no well-formed XML, no <body>); the part stays as it was.
  void LoadPart(TPrintPart APart, const QByteArray& AXHTML, const QString& ASource = QString());
  // Appends the body of the XHTML text to a part.
  void AppendPart(TPrintPart APart, const QByteArray& AXHTML, const QString& ASource = QString());

  // The style sheet of the printout: "printstyles" and the templates' styles.
  QString StyleSheet;
  TPrintPageSetup PageSetup;

  // Pictures and RTF fragments that nodes refer to by id (<img src="morvimg:N">,
  // <rtf ref="N"/>). The bytes are kept as given.
  QString AddPicture(const QByteArray& ABytes);
  QByteArray Picture(const QString& AId) const { return FPictures.value(AId); }
  const QHash<QString, QByteArray>& Pictures() const { return FPictures; }
  QString AddRtf(const QByteArray& ARtf);
  QByteArray Rtf(const QString& AId) const { return FRtf.value(AId); }

  // The part as XHTML text (indented, for tests and the golden files).
  QString ToXml(TPrintPart APart) const;

  // The merge handler: the section printer that runs installs its own and
  // removes it when it ends (merge/MailMerge.h).
  TMailMergeHandler OnMailMergeGetText;

  // The document of a part.
  pugi::xml_document& Document(TPrintPart APart) { return FParts[static_cast<int>(APart)]; }

 private:
  void loadInto(TPrintPart APart, const QByteArray& AXHTML, const QString& ASource, bool AReplace);
  pugi::xml_document FParts[3];
  QHash<QString, QByteArray> FPictures;
  QHash<QString, QByteArray> FRtf;
  int FNextId = 1;
};

// Parses XHTML into ADoc; throws EPrintError naming ASource. An RTF text is
// refused: templates are XHTML.
void ParseXHTML(pugi::xml_document& ADoc, const QByteArray& AXHTML, const QString& ASource);
// The <body> of a parsed XHTML document (the document element when it is no <html>).
TParagraph XHTMLBody(const pugi::xml_document& ADoc);

// Node helpers.
QString NodeName(const TParagraph& Node);
QString AttrS(const TParagraph& Node, const char* AName);
void SetAttrS(TParagraph Node, const char* AName, const QString& AValue);

}  // namespace morv
