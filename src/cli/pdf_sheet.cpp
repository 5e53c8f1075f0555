#include "cli/pdf_sheet.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <memory>

#include "cli/pdf_page.h"
#include "cli/replaced_file.h"
#include "cli/sheet_file.h"

namespace olvarine::cli {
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

// The font that fontconfig gives for "monospace", refused when what it gives is not fixed-width
// (no monospace font installed): the letters must stand in columns.
FontFace monospace_font() {
  std::unique_ptr<FcPattern, PatternDeleter> wanted(
      FcNameParse(reinterpret_cast<const FcChar8*>("monospace")));
  if (!wanted) throw SheetError("fontconfig: out of memory");
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  std::unique_ptr<FcPattern, PatternDeleter> found(FcFontMatch(nullptr, wanted.get(), &result));
  int spacing = 0;
  if (!found || FcPatternGetInteger(found.get(), FC_SPACING, 0, &spacing) != FcResultMatch ||
      spacing < FC_DUAL) {
    throw SheetError("fontconfig: no monospace font is installed (fonts-dejavu-core has one)");
  }
  FontFace face(cairo_ft_font_face_create_for_pattern(found.get()));
  if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) {
    throw SheetError("cairo: cannot use the monospace font");
  }
  return face;
}

cairo_status_t write_to_file(void* closure, const unsigned char* data, unsigned int length) {
  auto* file = static_cast<ReplacedFile*>(closure);
  return file->write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

void draw_document(const std::vector<Sheet>& sheets, PaperSize size, ReplacedFile& file) {
  FontFace font = monospace_font();
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_pdf_surface_create_for_stream(write_to_file, &file, size.width, size.height));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Olvarine");
  std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
  cairo_set_font_face(context.get(), font.get());
  for (const Sheet& sheet : sheets) {
    draw_pdf_page(context.get(), sheet, size);
    cairo_show_page(context.get());
  }
  cairo_status_t status = cairo_status(context.get());
  context.reset();
  cairo_surface_finish(surface.get());
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface.get());
  if (status == CAIRO_STATUS_WRITE_ERROR) file.fail_on_write();
  if (status != CAIRO_STATUS_SUCCESS) {
    throw SheetError(file.name() + ": cairo: " + cairo_status_to_string(status));
  }
}

}  // namespace

void write_pdf_sheets(const std::vector<Sheet>& sheets, Paper paper, const std::string& path) {
  ReplacedFile file(path);
  draw_document(sheets, paper_size(paper), file);
  file.commit();
}

}  // namespace olvarine::cli

// fontconfig's reading of its configuration files loses a few bytes for good (libfontconfig1
// 2.14); a sanitizer build's leak check takes this list of leaks to overlook, and any other build
// never calls it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
