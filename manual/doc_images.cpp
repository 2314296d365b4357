// Finding a built-in picture by name.
#include "manual/doc_images.h"

#include <cstring>

const DocImage *find_doc_image(const char *path) {
  // Documents may name a picture with a directory; only the file name counts.
  const char *slash = std::strrchr(path, '/');
  const char *name = slash ? slash + 1 : path;
  for (const DocImage *row = _doc_images; row->name; row++)
    if (std::strcmp(row->name, name) == 0)
      return row;
  return nullptr;
}
