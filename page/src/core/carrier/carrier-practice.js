// What carriers commonly do at the dock and in pricing, as data: how a
// dimensioner rounds, the height unstackable freight is rated at, and the
// sizes at which a shipment leaves ordinary LTL pricing. Estimates of common
// practice, not any carrier's tariff: each carrier publishes its own.

// A dimensioner records every side rounded up. Metric pieces are rounded up
// to the whole centimetre whenever rounding is on: the finer step a metric
// dock records.
export const DOCK_ROUNDING_MODES = [
  { id: 'inch', label: 'Next whole inch', inchStep: 1, inchWords: 'the next inch' },
  { id: 'half-inch', label: 'Next half inch', inchStep: 0.5, inchWords: 'the next half inch' },
  { id: 'off', label: 'Off', inchStep: null, inchWords: null },
];
export const DEFAULT_DOCK_ROUNDING = 'inch';
export const METRIC_ROUNDING = { cmStep: 1, cmWords: 'the next centimetre' };

// Nothing can go on top of an unstackable piece, so carriers rate it as if it
// filled the trailer to this height; a taller piece keeps its own height.
export const UNSTACKABLE_HEIGHT = { defaultInches: 96, minInches: 60, maxInches: 120 };

// Reaching any one of these asks for a volume quote rather than an LTL rate.
export const VOLUME_QUOTE_THRESHOLDS = { handlingUnits: 6, linearFeet: 12, pounds: 5000, cubicFeet: 750 };

// Large and light: carriers may bill such a shipment by the space it takes.
export const CUBIC_CAPACITY_RULE = { cubicFeet: 750, densityUnder: 6 };

// A van trailer's inside width.
export const TRAILER_WIDTH_INCHES = 96;

// When the card warns: a piece longer than a trailer is wide needs special
// handling (an overlength fee); from so many linear feet of floor a carrier
// may rate by linear foot; a density outside the usual range most often
// means centimetres typed with inches selected.
export const WARNING_THRESHOLDS = {
  overlengthInches: TRAILER_WIDTH_INCHES,
  linearFeet: 10,
  usualDensity: { lowest: 1, highest: 100 },
};

// The rounding mode of a stored id; an unknown or missing one is the default.
export function dockRoundingMode(id) {
  return (
    DOCK_ROUNDING_MODES.find((mode) => mode.id === id) ??
    DOCK_ROUNDING_MODES.find((mode) => mode.id === DEFAULT_DOCK_ROUNDING)
  );
}

export function isRatedHeight(value) {
  return (
    typeof value === 'number' &&
    Number.isFinite(value) &&
    value >= UNSTACKABLE_HEIGHT.minInches &&
    value <= UNSTACKABLE_HEIGHT.maxInches
  );
}

// The settings of a calculation from the saved record: { rounding, ratedInches }.
export function carrierSettings(state) {
  return {
    rounding: dockRoundingMode(state.dockRounding),
    ratedInches: isRatedHeight(state.unstackableHeight) ? state.unstackableHeight : UNSTACKABLE_HEIGHT.defaultInches,
  };
}
