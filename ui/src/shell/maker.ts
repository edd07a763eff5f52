// Who makes Varqel and where to reach them: the Help menu's links, Feedback…, the About box
// and the splash screen. The facts live in config/maker.json, which the artwork script reads too.
import facts from "../../../config/maker.json";

export interface MakerLink {
  label: string;
  address: string;
}

export const maker = {
  name: facts.name,
  /** The maker's name and the "presented by" line in Urdu script. */
  nameUrdu: facts.nameUrdu,
  lineUrdu: facts.lineUrdu,
  /** The bare address, shown and copied; `email` is the link that opens the mail program. */
  emailAddress: facts.email,
  email: `mailto:${facts.email}`,
  website: facts.website,
  feedback: facts.feedback,
  videoChannel: facts.videoChannel,
};

export const makerLinks: readonly MakerLink[] = [
  { label: "Varqel website", address: maker.website },
  { label: "Download Varqel", address: "https://varqel.org/download" },
  { label: "Guides and help", address: "https://varqel.org/help" },
];
