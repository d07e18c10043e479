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

#include "engine/AngleHelpers.h"
#include "engine/Constants.h"
#include "engine/DeltaT.h"
#include "engine/Ephemerides.h"
#include "engine/GeometricShadowHeight.h"
#include "engine/LunarFrame.h"
#include "engine/MapGeometry.h"
#include "engine/MoonEcliptic.h"
#include "engine/MoonPosition.h"
#include "engine/MoonRiseSet.h"
#include "engine/MoonTopocentric.h"
#include "engine/NumberText.h"
#include "engine/ObservationContext.h"
#include "engine/ObservationMinute.h"
#include "engine/ObservationTime.h"
#include "engine/ObserverGeometry.h"
#include "engine/PhysicalEphemerides.h"
#include "engine/RuntimeError.h"
#include "engine/SexagesimalText.h"
#include "engine/ShadowHeight.h"
#include "engine/SkySampler.h"
#include "engine/SubsolarPoint.h"
#include "engine/SunHorizontal.h"
#include "engine/SunOverFormation.h"
#include "engine/SunPosition.h"
#include "engine/TimeSearch.h"
