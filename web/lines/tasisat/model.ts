/** An installation kit: materials and labour for one unit of work. */
export interface InstallKit {
  id: string;
  name: string;
  unitLabel: string;
  labor: string;
  estimate: string;
  lines: Array<{ itemId: string; name: string; qty: number | string }>;
}

/** The service's answer to a kit applied as a quote or a sale. */
export interface KitDocument {
  type: string;
  number: number | string;
  total: string;
}

