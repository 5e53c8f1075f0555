// The PDF module's entry: fontconfig's monospace font, a cairo PDF surface writing through the
// program's callback, one page per sheet.
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "pdf/pdf_page.h"
#include "pdf/sheet_document.h"

namespace olvarine::pdf {
namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
struct FontFaceDeleter {
  void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using FontFace = std::unique_ptr<cairo_font_face_t, FontFaceDeleter>;

struct WriteFailed {};

// The font that fontconfig gives for "monospace", refused when what it gives is not fixed-width
// (no monospace font installed): the letters must stand in columns.
FontFace monospace_font() {
  std::unique_ptr<FcPattern, PatternDeleter> wanted(
      FcNameParse(reinterpret_cast<const FcChar8*>("monospace")));
  if (!wanted) throw std::runtime_error("fontconfig: out of memory");
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  std::unique_ptr<FcPattern, PatternDeleter> found(FcFontMatch(nullptr, wanted.get(), &result));
  int spacing = 0;
  if (!found || FcPatternGetInteger(found.get(), FC_SPACING, 0, &spacing) != FcResultMatch ||
      spacing < FC_DUAL) {
    throw std::runtime_error("no monospace font is installed (fonts-dejavu-core has one)");
  }
  FontFace face(cairo_ft_font_face_create_for_pattern(found.get()));
  if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cairo cannot use the monospace font");
  }
  return face;
}

cairo_status_t write_bytes(void* closure, const unsigned char* data, unsigned int length) {
  const auto* document = static_cast<const SheetDocument*>(closure);
  return document->write(document->closure, data, length) ? CAIRO_STATUS_SUCCESS
                                                          : CAIRO_STATUS_WRITE_ERROR;
}

void draw_document(const SheetDocument& document) {
  FontFace font = monospace_font();
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(cairo_pdf_surface_create_for_stream(
      write_bytes, const_cast<SheetDocument*>(&document), document.width, document.height));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Olvarine");
  std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
  cairo_set_font_face(context.get(), font.get());
  for (int i = 0; i < document.page_count; ++i) {
    draw_pdf_page(context.get(), document.pages[i], document.width);
    cairo_show_page(context.get());
  }
  cairo_status_t status = cairo_status(context.get());
  context.reset();
  cairo_surface_finish(surface.get());
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface.get());
  if (status == CAIRO_STATUS_WRITE_ERROR) throw WriteFailed{};
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(status));
  }
}

}  // namespace
}  // namespace olvarine::pdf

extern "C" __attribute__((visibility("default"))) int olvarine_draw_sheets(
    const olvarine::pdf::SheetDocument* document, char* error, std::size_t error_size) {
  try {
    olvarine::pdf::draw_document(*document);
    return olvarine::pdf::kDrawn;
  } catch (const olvarine::pdf::WriteFailed&) {
    return olvarine::pdf::kWriteFailed;
  } catch (const std::exception& failure) {
    std::snprintf(error, error_size, "%s", failure.what());
    return olvarine::pdf::kDrawingFailed;
  }
}
