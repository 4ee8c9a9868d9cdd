#include <cups/cups.h>

#include <QByteArray>
#include <QSizeF>

#include "default_paper.h"

namespace sumwick {
namespace {

// The "media-default" of the named destination's queue, asked of the scheduler; empty when it
// has none or cannot be asked.
QByteArray MediaDefault(const cups_dest_t& dest) {
  char uri[HTTP_MAX_URI];
  if (httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                       "/printers/%s", dest.name) != HTTP_URI_STATUS_OK) {
    return {};
  }
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
               "media-default");
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");  // frees the request
  QByteArray media;
  if (ipp_attribute_t* attribute = ippFindAttribute(response, "media-default", IPP_TAG_ZERO))
    media = ippGetString(attribute, 0, nullptr);
  ippDelete(response);
  return media;
}

}  // namespace

QPageSize SystemDefaultPaper() {
  // Only the default destination (LPDEST, PRINTER, lpoptions, else the scheduler's default),
  // not the list of every printer.
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (dest == nullptr) return QPageSize(QPageSize::A4);
  const QByteArray media = MediaDefault(*dest);
  cupsFreeDests(1, dest);
  // A PWG keyword such as "iso_a4_210x297mm"; its size is in hundredths of a millimetre.
  const pwg_media_t* size = media.isEmpty() ? nullptr : pwgMediaForPWG(media.constData());
  if (size == nullptr || size->width <= 0 || size->length <= 0) return QPageSize(QPageSize::A4);
  return QPageSize(QSizeF(size->width / 100.0, size->length / 100.0), QPageSize::Millimeter,
                   QString(), QPageSize::ExactMatch);
}

}  // namespace sumwick
