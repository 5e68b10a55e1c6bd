/*
 * Holds every gallery entry in one process-wide list that GalleryRegistration constructors fill
 * during static initialisation and all() returns in insertion order, rejecting unnamed, viewless
 * or repeated entries.
 */
#include "gallery/gallery_entry.h"

#include <stdexcept>
#include <utility>

namespace quibs::gallery {
namespace {

std::vector<GalleryEntry>& entries() {
  // A function-local static exists by its first use, even when another file's registration runs
  // first.
  static std::vector<GalleryEntry> list;
  return list;
}

}  // namespace

const std::vector<GalleryEntry>& GalleryRegistry::all() { return entries(); }

void GalleryRegistry::add(GalleryEntry entry) {
  if (entry.name.empty() || !entry.build) throw std::logic_error("gallery entry without a name or a view");
  for (const GalleryEntry& e : entries()) {
    if (e.name == entry.name) throw std::logic_error("gallery entry registered twice: " + entry.name);
  }
  entries().push_back(std::move(entry));
}

GalleryRegistration::GalleryRegistration(std::vector<GalleryEntry> list) {
  for (GalleryEntry& entry : list) GalleryRegistry::add(std::move(entry));
}

}  // namespace quibs::gallery
