// The PDF module's entry: fontconfig's monospace font, a cairo PDF surface writing through the
// program's callback, and the sheets put on pages: one a page, or two where both fit.
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "pdf/sheet_document.h"
#include "pdf/sheet_drawing.h"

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

// Between two sheets on a page, at the least: room for the cut line between them.
constexpr double kSheetSeparation = 30.0;
constexpr double kCutLineGrey = 0.6;

// The second sheet of a page under the first: in the page's lower half where it fits there, else
// as high as the first leaves room for; nothing when it does not fit under the first at all.
std::optional<SheetLayout> under_first(const SheetText& sheet, const SheetLayout& first,
                                       double width, double height) {
  double own_height = lay_out_sheet(sheet, width, 0).bottom;
  double highest = first.bottom + kSheetSeparation;
  double lowest = height - kPageMargin - own_height;
  if (highest > lowest) return std::nullopt;
  double top = std::clamp(height / 2 + kSheetSeparation / 2, highest, lowest);
  return lay_out_sheet(sheet, width, top);
}

void draw_cut_line(cairo_t* context, double y, double width) {
  const double dashes[] = {3.0, 3.0};
  cairo_save(context);
  cairo_set_source_rgb(context, kCutLineGrey, kCutLineGrey, kCutLineGrey);
  cairo_set_line_width(context, 0.5);
  cairo_set_dash(context, dashes, 2, 0);
  cairo_move_to(context, kPageMargin, y);
  cairo_line_to(context, width - kPageMargin, y);
  cairo_stroke(context);
  cairo_restore(context);
}

void draw_pages(cairo_t* context, const SheetDocument& document) {
  int count = std::max(document.sheet_count, 0);
  for (int i = 0; i < count;) {
    const SheetText& sheet = document.sheets[i];
    SheetLayout first = lay_out_sheet(sheet, document.width, kPageMargin);
    draw_sheet(context, sheet, first, document.width);
    ++i;
    if (document.sheets_per_page == 2 && i < count) {
      const SheetText& next = document.sheets[i];
      if (auto second = under_first(next, first, document.width, document.height)) {
        draw_cut_line(context, (first.bottom + second->heading_baseline) / 2, document.width);
        draw_sheet(context, next, *second, document.width);
        ++i;
      }
    }
    cairo_show_page(context);
  }
}

void draw_document(const SheetDocument& document) {
  FontFace font = monospace_font();
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(cairo_pdf_surface_create_for_stream(
      write_bytes, const_cast<SheetDocument*>(&document), document.width, document.height));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Olvarine");
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, document.title);
  if (document.author[0] != '\0') {
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_AUTHOR, document.author);
  }
  std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
  cairo_set_font_face(context.get(), font.get());
  draw_pages(context.get(), document);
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

// The reason is copied into the caller's buffer of error_size bytes, and the checked copy of the C
// library is told so (the access attribute).
extern "C" __attribute__((visibility("default"), access(write_only, 2, 3))) int
olvarine_draw_sheets(const olvarine::pdf::SheetDocument* document, char* error,
                     std::size_t error_size) {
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
