// Who makes Varqel and where to reach them: the Help menu's links, Feedback… and the About box.
export interface MakerLink {
  label: string;
  address: string;
}

export const maker = {
  name: "The Varqel project",
  website: "https://varqel.org",
  email: "mailto:hello@varqel.org",
  feedback: "https://varqel.org/feedback",
  videoChannel: "https://www.youtube.com/@varqel",
};

export const makerLinks: readonly MakerLink[] = [
  { label: "Varqel website", address: maker.website },
  { label: "Download Varqel", address: "https://varqel.org/download" },
  { label: "Guides and help", address: "https://varqel.org/help" },
];
