/*
 * Replaces one paragraph by the top-level blocks of an XHTML template. The stream variant reads
 * everything and passes the bytes on. The checks and the parsing come before the first insertion,
 * so their errors leave the document unchanged.
 */
#include "print/document/LoadStream.h"

namespace morv {

TParagraph TmyWPLoadStream::LoadStreamInto(TParagraph& APar, QIODevice& AStream) {
  return LoadBytesInto(APar, AStream.readAll(), QStringLiteral("template"));
}

TParagraph TmyWPLoadStream::LoadBytesInto(TParagraph& APar, const QByteArray& AXHTML, const QString& ASource) {
  if (!APar || !APar.parent()) throw EPrintError(QStringLiteral("%1: no paragraph to load into").arg(ASource));
  pugi::xml_document parsed;
  ParseXHTML(parsed, AXHTML, ASource);
  const TParagraph body = XHTMLBody(parsed);
  if (!body) throw EPrintError(QStringLiteral("%1: the template has no body").arg(ASource));
  TParagraph parent = APar.parent();
  TParagraph first;
  TParagraph last = APar;
  for (TParagraph c = body.first_child(); c; c = c.next_sibling()) {
    // the blanks between blocks are layout of the file, not content
    if (c.type() == pugi::node_pcdata && QString::fromUtf8(c.value()).trimmed().isEmpty()) continue;
    if (c.type() != pugi::node_element && c.type() != pugi::node_pcdata) continue;
    // last moves on to each new copy, so blocks A and B land behind APar in that order.
    last = parent.insert_copy_after(c, last);
    if (!first && last.type() == pugi::node_element) first = last;
  }
  if (!first) {
    // only loose text or nothing: keep what was inserted, APar stays
    return last;
  }
  // The flag has to be read before APar is removed from the tree.
  SetNewPage(first, GetNewPage(APar));
  parent.remove_child(APar);
  APar = first;
  return last;
}

}  // namespace morv
