// The pictures built into the manual: every PNG of assets/manual, embedded
// at build time by doc_images.cmake.
#pragma once

struct DocImage {
  const char *name; ///< file name, such as "default.png"
  const unsigned char *data;
  int size;
};

/// Rows sorted by name, ended by a row whose name is null.
extern const DocImage _doc_images[];

/// The built-in picture named by the last component of `path`, or null.
const DocImage *find_doc_image(const char *path);
