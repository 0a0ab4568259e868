#pragma once

#include <cstdint>

#include "model/archivereader.h"
#include "model/archivewriter.h"
#include "swf/colortransform.h"
#include "swf/controltag.h"
#include "swf/defineobject.h"
#include "swf/matrix.h"

// Archive forms shared by several families of the SWF model. Matrices and colour
// transforms are members held by value, so they are stored inline (payload only);
// the definition and control-tag parts open the forms of their subclasses. Every form
// starts with its own version, written as 1 and skipped on reading.

namespace kino::model {

void WriteMatrixForm(CArchiveWriter& ar, const swf::CMatrix& m);
void ReadMatrixForm(CArchiveReader& ar, swf::CMatrix& m);

void WriteColorTransformForm(CArchiveWriter& ar, const swf::CColorTransform& cx);
void ReadColorTransformForm(CArchiveReader& ar, swf::CColorTransform& cx);

// int32 1, int32 m_written, int16 m_id.
void WriteDefineObjectForm(CArchiveWriter& ar, const swf::CDefineObject& def);
void ReadDefineObjectForm(CArchiveReader& ar, swf::CDefineObject& def);

// int32 1, int16 m_code.
void WriteControlTagForm(CArchiveWriter& ar, const swf::CControlTag& tag);
void ReadControlTagForm(CArchiveReader& ar, swf::CControlTag& tag);

// The own version that opens a form: written as 1, skipped unchecked on reading.
inline void WriteFormVersion(CArchiveWriter& ar) { ar.WriteInt(1); }
inline void SkipFormVersion(CArchiveReader& ar) { (void)ar.ReadInt(); }

// A presence flag of a matrix, colour transform or placement: stored as a 32-bit value,
// held as 0 or 1.
inline uint8_t ReadFlag(CArchiveReader& ar) { return ar.ReadInt() != 0 ? 1 : 0; }

}  // namespace kino::model
