// Two freight lines as a bill of lading carries them: a pallet of boxed
// bolts and a hazardous line of paint, with their packages.
export const BOLTS_LINE = Object.freeze({
  L: '48',
  W: '40',
  H: '48',
  Weight: '500',
  Qty: '2',
  Packages: '8',
  PackageType: 'carton',
  Desc: 'Bolts',
  Nmfc: '156600',
});

export const PAINT_LINE = Object.freeze({
  L: '40',
  W: '48',
  H: '40',
  Weight: '150',
  Packages: '4',
  PackageType: 'pail',
  Hazmat: true,
  UnNumber: 'UN1263',
  ShippingName: 'Paint',
  HazardClass: '3',
  PackingGroup: 'II',
});
