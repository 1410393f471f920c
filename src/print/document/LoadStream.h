#pragma once
// Splicing a template into the print document: the section printers and the
// resource loader put a sub-template (a linked block, an additional page) in
// place of one paragraph. The splicer is registered with the framework's
// template seam (IWPLoadStream, framework/Resources.h) by registerPrint().
//
// Templates are XHTML; an RTF stream is refused with EPrintError.

#include <QIODevice>

#include "framework/Resources.h"
#include "print/document/PrintDoc.h"

namespace morv {

class TmyWPLoadStream : public IWPLoadStream {
 public:
  // Reads the stream, copies the blocks of its body after APar in order,
  // gives the first one APar's new-page flag, deletes APar and lets APar
  // point to the first one; returns the last one. A template without content
  // leaves APar in place and returns it. Throws EPrintError.
  static TParagraph LoadStreamInto(TParagraph& APar, QIODevice& AStream);
  // The same from bytes; ASource names the template in errors.
  static TParagraph LoadBytesInto(TParagraph& APar, const QByteArray& AXHTML, const QString& ASource);

  pugi::xml_node LoadStream(pugi::xml_node& APar, QIODevice& AStream) override {
    return LoadStreamInto(APar, AStream);
  }
};

}  // namespace morv
