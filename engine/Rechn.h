// Rechn: the ephemeris engine in one include.
//
// Notes:
//  1. The engine is astronomy only, on the standard library: time scales
//     (ObservationContext, ObservationTime, ObservationMinute), the solar
//     and lunar series (SunPosition, MoonEcliptic, MoonPosition), the
//     observer's sky (AngleHelpers, SunHorizontal, MoonTopocentric,
//     MoonRiseSet), the physical ephemerides and the shadow geometry
//     (PhysicalEphemerides, SunOverFormation, ShadowHeight,
//     GeometricShadowHeight), the map (MapGeometry) and the number texts
//     (NumberText, SexagesimalText).
//  2. Every T is Julian centuries since J2000.0 counted in UT (no Delta T);
//     the effect is measured in MoonPosition.h, Note 3.
#pragma once

#include "AngleHelpers.h"
#include "Constants.h"
#include "Ephemerides.h"
#include "GeometricShadowHeight.h"
#include "MapGeometry.h"
#include "MoonEcliptic.h"
#include "MoonPosition.h"
#include "MoonRiseSet.h"
#include "MoonTopocentric.h"
#include "NumberText.h"
#include "ObservationContext.h"
#include "ObservationMinute.h"
#include "ObservationTime.h"
#include "PhysicalEphemerides.h"
#include "RuntimeError.h"
#include "SexagesimalText.h"
#include "ShadowHeight.h"
#include "SunHorizontal.h"
#include "SunOverFormation.h"
#include "SunPosition.h"
